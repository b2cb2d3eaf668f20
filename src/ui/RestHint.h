// RestHint: the "Drag to turn gravity" cue brought back while the ball rests.
// Once a level has been started, if no drag has come for a few seconds, the
// hint shows until the first drag; a new start (retry, next level) begins the
// wait again. Runs on game time, so a paused game does not count.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class GameController;
class GameObject;

class RestHint : public Component {
public:
    // --- assembly (before the scene starts); nothing is owned
    /// Whose steering marks the level as started.
    void SetGameController(const GameController* controller) { m_controller = controller; }
    /// The hint shown and hidden (off until needed).
    void SetHint(GameObject* hint) { m_hint = hint; }
    /// Seconds of game time, > 0, without a drag before the hint returns.
    void SetRestSeconds(float seconds) { m_restSeconds = seconds; }

    bool Showing() const;

    // --- hooks
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnDrag(glm::vec2 drag);
    void Show(bool shown);

    const GameController* m_controller = nullptr;
    GameObject* m_hint = nullptr;
    float m_restSeconds = 3.0f;
    float m_rested = 0.0f;   // seconds of steering without a drag
    bool m_dragged = false;  // the player has dragged since steering came on
    bool m_wasSteering = false;
};
