// Camera: lens, conversions and the view and projection matrices.
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderTarget.h"

void Camera::SetFieldOfView(float degrees) {
    // At 0 or 180 degrees the tangent of the half angle is zero or unbounded and the projection
    // breaks down; 200 is stored as 179.
    m_fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // The pair is checked before either field changes, so a refused call such as (0.5, 0.2) keeps
    // both old planes.
    if (nearClip <= 0.0f || farClip <= nearClip) return;
    m_near = nearClip;
    m_far = farClip;
}

int Camera::PixelWidth() const {
    return m_target ? m_target->Width() : GetEngine().screen.Width();
}
int Camera::PixelHeight() const {
    return m_target ? m_target->Height() : GetEngine().screen.Height();
}
float Camera::Aspect() const {
    // A height of 0 counts as 1 to avoid dividing by zero. A 1920 x 1080 picture gives about 1.78.
    return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(PixelHeight(), 1));
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()),
            screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()),
            viewport.z};
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    // Maps -1..1 to 0..1: a clip.x / w of 0.5 becomes 0.75, which is pixel 600 in a picture 800
    // wide. The z comes from view space because projected depth is not a distance.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    // LH matches the left-handed view matrix, and NO gives clip depth -1..1, the OpenGL
    // convention. Both must change together with whatever reads the depth.
    return glm::perspectiveLH_NO(glm::radians(m_fieldOfView), Aspect(), m_near, m_far);
}

Camera* Camera::Main(const Scene& scene) {
    for (Component* c : scene.Components()) {
        if (auto* camera = dynamic_cast<Camera*>(c); camera && camera->IsActiveAndEnabled()) return camera;
    }
    return nullptr;
}

// --- the scene's roster of Cameras, joined while enabled

void Camera::OnEnable() {
    // The roster is looked up on the first enable and kept, so later enables join the same one.
    // The slot handed to Join is the one OnDisable gives back to Leave.
    if (!m_roster.roster) m_roster.roster = &GetScene().Roster<Camera>();
    m_roster.roster->Join(*this, m_roster.slot);
}

void Camera::OnDisable() {
    if (m_roster.roster) m_roster.roster->Leave(m_roster.slot);
}
