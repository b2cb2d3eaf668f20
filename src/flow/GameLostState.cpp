// GameLostState: after a death, waiting for the retry command.
#include "flow/GameLostState.h"

#include "ball/Ball.h"
#include "control/Follow.h"
#include "platform/core/References.h"
#include "level/LevelBuilder.h"
#include "ui/CanvasFader.h"

// Holds the game still after a death and undoes that on the way out; both steps are skipped when
// Awake found a reference missing. RetryLevel only casts the event: the automaton runs OnExit
// before it enters the next state, so ball and level are already reset when GameState begins.
void GameLostState::Awake() {
    AGameManagerStateBase::Awake();
    m_ready = CheckReferences(*this, "GameLostState",
                              {{"m_gameLostWindow", m_refs.m_gameLostWindow},
                               {"m_levelBuilder", m_refs.m_levelBuilder},
                               {"m_ball", m_refs.m_ball},
                               {"m_cameraFollow", m_refs.m_cameraFollow}});
}

void GameLostState::OnEnter() {
    if (!m_ready) return;
    m_refs.m_gameLostWindow->FadeIn(WINDOW_DELAY);
    m_refs.m_ball->StopBall();
    m_refs.m_cameraFollow->isFollowing = false;
}

void GameLostState::OnExit() {
    if (!m_ready) return;
    m_refs.m_gameLostWindow->FadeOut(0.0f);
    m_refs.m_ball->ResetBall();
    m_refs.m_levelBuilder->RestartLevel();
    m_refs.m_cameraFollow->isFollowing = true;
}

// Does not look at m_ready, so a state with missing references can still be left, just without the
// reset.
void GameLostState::RetryLevel() { CastEvent(ONRETRYLEVEL); }
