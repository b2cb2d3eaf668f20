// GameController: turns the finger's drags into the steering vector, and owns the steering switch.
//
// Responsibilities:
// - keeps the steering vector in screen widths, each component within
//   +-m_maxDragWidth / 2; a new touch continues from the current steering
//   (only the memory of the last drag is cleared), so lifting the finger
//   leaves gravity and tilt as they are;
// - hands the vector to the GravityController (physics) and then to the
//   LevelController (the drawn tilt);
// - while the component is enabled it listens to InputManager.OnDrag and
//   OnTouchDown. Steering itself is on only between Enable and Disable.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class GravityController;
class LevelController;

class GameController : public Component {
public:
    // --- assembly (before the scene starts)
    void SetMaxDragWidth(float screenWidths) { m_maxDragWidth = screenWidths; }
    void SetGravityController(GravityController* controller) { m_gravityController = controller; }
    void SetLevelController(LevelController* controller) { m_levelController = controller; }

    // --- steering switch, called by the game states
    /// Drags steer from now on.
    void Enable();
    /// Drags stop steering; gravity goes back to zero.
    void Disable();
    /// Forgets the drag and the steering vector; zero gravity, flat level.
    void Restart();

    // --- reading
    bool IsSteering() const { return m_enabled; }
    /// The steering vector, in screen widths.
    glm::vec2 Drag() const { return m_drag; }
    /// The current touch's drag as last seen, in screen widths, unclamped.
    glm::vec2 LastDrag() const { return m_lastDrag; }
    float MaxDragWidth() const { return m_maxDragWidth; }

    // --- hooks
    /// Subscribes to the drag, then the touch-down event, each at the end of its list.
    void OnEnable() override;
    void OnDisable() override;

private:
    /// A new touch: the next drag is measured from nothing; works with steering off too.
    void OnTouchDown(glm::vec2 pos);
    void OnDrag(glm::vec2 drag);
    /// The steering step, for a drag in pixels measured from the touch's start.
    void Legacy(glm::vec2 drag);

    float m_maxDragWidth = 0.0f;  // screen widths, >= 0: the vector stays within +-half of this
    GravityController* m_gravityController = nullptr;
    LevelController* m_levelController = nullptr;
    glm::vec2 m_lastDrag{0.0f};  // screen widths
    glm::vec2 m_drag{0.0f};      // screen widths, the steering vector
    bool m_enabled = false;      // steering is on
};
