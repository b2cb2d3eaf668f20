// Touch: one finger on the screen, as the game reads it each frame.
#pragma once

#include <glm/glm.hpp>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// The phases in which a finger leaves the screen.
inline bool LiftsFinger(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};   // pixels, origin at the bottom left of the picture
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};
