// InputManager: the only reader of the touch screen; turns finger 0 into touch events.
//
// Responsibilities:
// - follows the first touch of each physics step (index 0) and nothing else;
// - accepts a touch only when it begins inside the input area, the camera's
//   view less four margins (the edges belong to the area);
// - raises the class-wide events below; a touch that leaves the area ends
//   there and stays silent until the next touch begins;
// - allocates nothing per frame.
//
// Screen positions are pixels with (0, 0) at the bottom left; viewport
// positions are the camera's 0..1 units across its picture.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Camera;
class TouchInput;

class InputManager : public Component {
public:
    // --- class-wide events; the payload is a 2D vector
    /// Screen position where an accepted touch began.
    static inline Event<glm::vec2> OnTouchDown;
    /// Screen position where an accepted touch ended (lifted, or slid out of the area).
    static inline Event<glm::vec2> OnTouchUp;
    /// Pixel displacement from start to end of a touch that was short and long enough.
    static inline Event<glm::vec2> OnSwipe;
    /// Pixel displacement from the touch's start to the finger's current position.
    static inline Event<glm::vec2> OnDrag;
    /// The same displacement in viewport units.
    static inline Event<glm::vec2> OnViewportDrag;

    // --- settings (before the scene starts); margins and swipe length are clamped to 0..1
    /// nullptr: the scene's main camera, taken at creation.
    void SetMainCamera(Camera* camera) { m_mainCamera = camera; }
    /// Sets the four margins, keeping the input area from getting a negative
    /// height or width: a bottom margin past 1 - top pulls the top margin to
    /// 1 - bottom, and a left margin past 1 - right pulls the right one likewise.
    void SetMargins(float top, float bottom, float right, float left);
    void SetMinSwipeLength(float viewportUnits);
    void SetMaxSwipeTime(float seconds) { m_maxSwipeTime = seconds; }
    /// Developer aid: the input area is worth drawing (see InputArea).
    void SetDrawGizmos(bool draw) { m_drawGizmos = draw; }

    // --- reading
    float TopMargin() const { return m_topMargin; }
    float BottomMargin() const { return m_bottomMargin; }
    float RightMargin() const { return m_rightMargin; }
    float LeftMargin() const { return m_leftMargin; }
    float MinSwipeLength() const { return m_minSwipeLength; }
    float MaxSwipeTime() const { return m_maxSwipeTime; }
    bool DrawGizmos() const { return m_drawGizmos; }
    /// The input area in viewport units: (left, bottom) and (right, top) corners.
    glm::vec4 InputArea() const;
    /// A touch was accepted and has neither ended nor left the area.
    bool HasValidTouch() const { return m_validTouch; }
    Camera* MainCamera() const { return m_mainCamera; }

    /// Whether a screen position (z ignored) lies in the input area.
    bool InsideInputBoundaries(glm::vec3 mousePos) const;

    // --- hooks
    void Awake() override;
    /// Reads the physics step's touch 0 and raises the events it causes,
    /// before that step, so steering takes effect in the step it arrives.
    void EarlyUpdate() override;

private:
    // The three touch steps, each with a screen position (z = 0).
    void OnMouseButtonDown(glm::vec3 mousePos);
    void OnMouseButton(glm::vec3 mousePos);
    void TouchPhaseEnded(glm::vec3 mousePos);
    /// The release: ends a valid touch, then forgets it.
    void OnMouseButtonUp(glm::vec3 mousePos);

    glm::vec2 ToViewport(glm::vec3 screen) const;

    Camera* m_mainCamera = nullptr;
    float m_topMargin = 0.0f;       // 0..1 of the viewport height, strip at the top
    float m_bottomMargin = 0.0f;    // 0..1 of the viewport height, strip at the bottom
    float m_rightMargin = 0.0f;     // 0..1 of the viewport width, strip at the right
    float m_leftMargin = 0.0f;      // 0..1 of the viewport width, strip at the left
    float m_minSwipeLength = 0.0f;  // viewport units, 0..1: shortest swipe
    float m_maxSwipeTime = 0.0f;    // seconds: longest touch that is still a swipe
    bool m_drawGizmos = false;

    glm::vec2 m_firstTouchPos{0.0f};          // pixels
    glm::vec2 m_firstTouchViewportPos{0.0f};  // viewport units
    float m_firstTouchTime = 0.0f;            // seconds of game time
    bool m_validTouch = false;
    float m_minMagnitudeSquared = 0.0f;  // m_minSwipeLength squared

    const TouchInput* m_touchInput = nullptr;  // the engine's touch service, looked up at creation
};
