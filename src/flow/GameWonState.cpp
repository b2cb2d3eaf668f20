// GameWonState: banking a won level and waiting for the next-level command.
#include "flow/GameWonState.h"

#include "ball/Ball.h"
#include "ball/BallAutomaton.h"
#include "control/Follow.h"
#include "control/GameController.h"
#include "feedback/FeedbackManager.h"
#include "platform/core/References.h"
#include "progress/PlayerDataManager.h"
#include "ui/CanvasFader.h"
#include "ui/GameWonUI.h"

void GameWonState::Awake() {
    AGameManagerStateBase::Awake();
    m_ready = CheckReferences(*this, "GameWonState",
                              {{"m_gameWonWindow", m_refs.m_gameWonWindow},
                               {"m_gameController", m_refs.m_gameController},
                               {"m_cameraFollow", m_refs.m_cameraFollow},
                               {"m_dataManager", m_refs.m_dataManager},
                               {"m_gameWonUI", m_refs.m_gameWonUI},
                               {"m_ballAutomaton", m_refs.m_ballAutomaton},
                               {"m_ball", m_refs.m_ball},
                               {"m_feedbackManager", m_refs.m_feedbackManager}});
}

void GameWonState::OnEnter() {
    if (!m_ready) return;
    m_refs.m_feedbackManager->OnLevelPassed();
    m_refs.m_ball->StopBall();
    m_refs.m_gameController->Disable();
    // The level completed is read before banking (at the last level the next one
    // saturates, so "level after minus one" would name one too low); the score
    // and record after it, so that they include the win.
    PlayerDataManager& data = *m_refs.m_dataManager;
    const int completed = data.Level();
    data.GoToNextLevel();
    m_refs.m_gameWonUI->SetMessage(completed, data.Score(), data.Record());
    m_refs.m_gameWonWindow->FadeIn(WINDOW_DELAY);
}

void GameWonState::OnExit() {
    if (!m_ready) return;
    m_refs.m_gameWonWindow->FadeOut(0.0f);
    m_refs.m_ballAutomaton->Restore();
    m_refs.m_gameController->Enable();
    m_refs.m_cameraFollow->FollowBall();
}

void GameWonState::NextLevel() { CastEvent(ONNEXTLEVEL); }
