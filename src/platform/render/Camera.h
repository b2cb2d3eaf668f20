// Camera: a perspective view from its object, looking along its forward (+z).
// It draws into the window's picture, or into a RenderTarget when given one.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRoster.h"
#include "platform/render/Color.h"

class Material;
class RenderTarget;

/// What a camera paints before drawing its scene.
enum class CameraClear {
    Background,  // the background material (a gradient) when set, else the background colour
    SolidColor,  // the background colour
    DepthOnly,   // keep what earlier cameras drew, clear depth
    Nothing,
};

class Camera : public Component {
public:
    // --- lens
    float FieldOfView() const { return m_fieldOfView; }  // vertical, degrees, 1..179
    /// Clamped to 1..179 degrees.
    void SetFieldOfView(float degrees);
    float NearClip() const { return m_near; }
    float FarClip() const { return m_far; }
    /// near > 0 and far > near; other values are ignored.
    void SetClipPlanes(float nearClip, float farClip);

    // --- what it paints first
    Color BackgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }
    /// A gradient material painted over the whole picture behind everything
    /// ("_BottomColor" at the bottom, "_TopColor" at the top); not owned.
    Material* BackgroundMaterial() const { return m_backgroundMaterial; }
    void SetBackgroundMaterial(Material* material) { m_backgroundMaterial = material; }
    CameraClear ClearMode() const { return m_clear; }
    void SetClearMode(CameraClear mode) { m_clear = mode; }
    /// Cameras draw in increasing depth order; equal depths keep creation order.
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }

    // --- where it draws
    /// nullptr: the window's picture. Not owned; clear it before the target goes.
    RenderTarget* TargetTexture() const { return m_target; }
    void SetTargetTexture(RenderTarget* target) { m_target = target; }

    /// The size in pixels of what it draws into: its target, else the engine's Screen.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // --- conversions
    /// Pixels (origin bottom left) to viewport units (0..1 across the picture); z kept.
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    /// A world point to pixels; z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    /// The camera the renderer draws with (the first one enabled on an active object), or nullptr.
    static Camera* Main(const Scene& scene);

    // --- hooks: it joins the scene's roster of its kind while enabled, where it is drawn from
    void OnEnable() override;
    void OnDisable() override;

private:
    RosterPlace<Camera> m_roster;  // while enabled
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    float m_depth = 0.0f;
    Color m_background{0.1f, 0.1f, 0.15f, 1.0f};
    Material* m_backgroundMaterial = nullptr;
    CameraClear m_clear = CameraClear::Background;
    RenderTarget* m_target = nullptr;
};
