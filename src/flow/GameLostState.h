// GameLostState: the game flow's state after a lost level.
//
// Entry fades the lost window in after 0.5 s, takes the ball out of play and
// stops the camera. The retry command goes back to GameState on the same
// level; the exit fades the window out, resets the ball, restores every block
// and checkpoint of the level and lets the camera follow again.
#pragma once

#include "flow/AGameManagerStateBase.h"
#include "foundation/AutomatonEvent.h"

class Ball;
class CanvasFader;
class Follow;
class LevelBuilder;

class GameLostState : public AGameManagerStateBase {
public:
    /// The player asked to play the level again.
    static inline const AutomatonEvent ONRETRYLEVEL{""};

    static constexpr float WINDOW_DELAY = 0.5f;  // seconds before the lost window fades in

    struct References {
        CanvasFader* m_gameLostWindow = nullptr;
        LevelBuilder* m_levelBuilder = nullptr;
        Ball* m_ball = nullptr;
        Follow* m_cameraFollow = nullptr;
    };
    void SetReferences(const References& references) { m_refs = references; }

    void Awake() override;
    void OnEnter() override;
    void OnExit() override;
    void RetryLevel() override;

private:
    References m_refs;
    bool m_ready = false;
};
