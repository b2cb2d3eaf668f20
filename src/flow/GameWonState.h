// GameWonState: the game flow's state after a won level.
//
// Entry: the level-passed feedback, the ball out of play, steering off, the
// won level banked, the win texts filled and the win window faded in after
// 0.8 s. The next-level command leaves for PreGameState; the exit fades the
// window out, restores the ball automaton, switches steering on and snaps the
// camera to the ball.
#pragma once

#include "flow/AGameManagerStateBase.h"
#include "foundation/AutomatonEvent.h"

class Ball;
class BallAutomaton;
class CanvasFader;
class FeedbackManager;
class Follow;
class GameController;
class GameWonUI;
class PlayerDataManager;

class GameWonState : public AGameManagerStateBase {
public:
    /// The player asked for the next level.
    static inline const AutomatonEvent ONNEXTLEVEL{""};

    static constexpr float WINDOW_DELAY = 0.8f;  // seconds before the win window fades in

    struct References {
        CanvasFader* m_gameWonWindow = nullptr;
        GameController* m_gameController = nullptr;
        Follow* m_cameraFollow = nullptr;
        PlayerDataManager* m_dataManager = nullptr;
        GameWonUI* m_gameWonUI = nullptr;
        BallAutomaton* m_ballAutomaton = nullptr;
        Ball* m_ball = nullptr;
        FeedbackManager* m_feedbackManager = nullptr;
    };
    void SetReferences(const References& references) { m_refs = references; }

    void Awake() override;
    void OnEnter() override;
    void OnExit() override;
    void NextLevel() override;

private:
    References m_refs;
    bool m_ready = false;
};
