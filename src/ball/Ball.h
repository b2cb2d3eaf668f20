// Ball: places, resets and stops the logic ball, and tells the ball automaton what happens to it.
//
// Responsibilities:
// - at creation, derives the start position (0, EdgesHeight / 2) of the level frame;
// - while enabled, listens to its LevelCollisionHandler's block contacts and to
//   the tracker's passed checkpoints and finish, and forwards each as exactly
//   one call on the automaton;
// - ResetBall puts the ball (and the rendered ball) at the start, still, with
//   the automaton back in its initial state; StopBall takes it out of play.
//
// The logic ball's object carries a Rigidbody2D, a CircleCollider2D, this and
// a LevelCollisionHandler; the rendered ball is a separate object.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class GameObject;
class IBallAutomaton;
class LevelCollisionHandler;
class LevelSetting;
class Rigidbody2D;
class Transform;

class Ball : public Component {
public:
    // --- assembly (before the scene starts)
    void SetSettings(const LevelSetting* settings) { m_settings = settings; }
    void SetBallRenderer(Transform* ballRenderer) { m_ballRenderer = ballRenderer; }
    void SetBallAutomaton(IBallAutomaton* automaton) { m_ballAutomaton = automaton; }
    void SetLevelCollision(LevelCollisionHandler* handler) { m_levelCollision = handler; }

    // --- play, called by the game states
    /// Activates the ball at the start position with zero velocity, places the
    /// rendered ball under it and restores the automaton. Angular velocity,
    /// gravity scale and damping are left as they are.
    void ResetBall();
    /// Deactivates the ball: no physics, and no event reaches the automaton.
    void StopBall();

    // --- reading
    /// Level-frame start position, set at creation.
    glm::vec2 StartingPosition() const { return m_startingPos; }

    // --- hooks
    void Awake() override;
    /// Subscribes the four handlers anew, each at the end of its list.
    void OnEnable() override;
    void OnDisable() override;

private:
    // --- event handlers: each makes exactly one call on the automaton
    void OnNeutralBlockCollision(GameObject& block);
    void OnDeathBlockCollision(GameObject& block);
    void OnCheckpointPassed();
    void OnLevelCompleted();

    const LevelSetting* m_settings = nullptr;
    Transform* m_ballRenderer = nullptr;
    IBallAutomaton* m_ballAutomaton = nullptr;
    LevelCollisionHandler* m_levelCollision = nullptr;
    glm::vec2 m_startingPos{0.0f};  // level frame, (0, 0.5 * EdgesHeight)
    Rigidbody2D* m_rb = nullptr;    // on the ball's own object, found at creation
};
