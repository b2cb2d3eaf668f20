// Camera: a perspective view from its object, looking along its forward (+z).
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Color.h"

class Camera : public Component {
public:
    float FieldOfView() const { return m_fieldOfView; }  // vertical, degrees, 1..179
    void SetFieldOfView(float degrees);
    float NearClip() const { return m_near; }
    float FarClip() const { return m_far; }
    void SetClipPlanes(float nearClip, float farClip);
    Color BackgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }

    /// The picture's size in pixels (the engine's Screen).
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    /// Pixels (origin bottom left) to viewport units (0..1 across the picture); z kept.
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    /// A world point to pixels; z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    /// The camera the renderer draws with (the first one enabled).
    static Camera* Main(const Scene& scene);

private:
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    Color m_background{0.1f, 0.1f, 0.15f, 1.0f};
};
