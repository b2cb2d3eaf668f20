// GameState: playing a level until it is won or lost.
#include "flow/GameState.h"

#include "ball/BallTracker.h"
#include "ball/DeadState.h"
#include "control/GameController.h"
#include "feedback/AudioManager.h"
#include "platform/core/References.h"
#include "platform/core/GameObject.h"
#include "ui/CanvasFader.h"

void GameState::Awake() {
    AGameManagerStateBase::Awake();
    m_ready = CheckReferences(*this, "GameState",
                              {{"m_mainMenuWindow", m_refs.m_mainMenuWindow},
                               {"m_gameController", m_refs.m_gameController},
                               {"m_audioManager", m_refs.m_audioManager}});
}

void GameState::OnEnter() {
    if (m_ready) {
        m_showingMainMenu = StartRoutine(ShowMainMenuWhenClear());  // at once when nothing else shows
        m_refs.m_gameController->Restart();
        m_refs.m_audioManager->ResetScale();
    }
    // Never registered twice: out first, then in at the end of each list.
    BallTracker::OnLevelCompleted.Unsubscribe<&GameState::OnLevelPassed>(this);
    DeadState::OnPlayerDead.Unsubscribe<&GameState::OnPlayerDead>(this);
    BallTracker::OnLevelCompleted.Subscribe<&GameState::OnLevelPassed>(this);
    DeadState::OnPlayerDead.Subscribe<&GameState::OnPlayerDead>(this);
}

void GameState::OnExit() {
    StopRoutine(m_showingMainMenu);
    if (m_ready) m_refs.m_gameController->Disable();
    BallTracker::OnLevelCompleted.Unsubscribe<&GameState::OnLevelPassed>(this);
    DeadState::OnPlayerDead.Unsubscribe<&GameState::OnPlayerDead>(this);
}

void GameState::StartLevel() {
    if (!m_ready) return;
    StopRoutine(m_showingMainMenu);
    m_refs.m_mainMenuWindow->SetActive(false);
    m_refs.m_gameController->Enable();
}

Routine GameState::ShowMainMenuWhenClear() {
    while (ResultWindowShowing()) co_await NextFrame{};
    // Through its fader when it has one: the card then answers only once it is whole.
    if (CanvasFader* fader = m_refs.m_mainMenuWindow->GetComponent<CanvasFader>())
        fader->FadeIn(0.0f);
    else
        m_refs.m_mainMenuWindow->SetActive(true);
}

bool GameState::ResultWindowShowing() const {
    return (m_refs.m_gameWonWindow && m_refs.m_gameWonWindow->IsShowing()) ||
           (m_refs.m_gameLostWindow && m_refs.m_gameLostWindow->IsShowing());
}

void GameState::OnLevelPassed() { CastEvent(ONLEVELPASSED); }

void GameState::OnPlayerDead() { CastEvent(ONLEVELLOST); }
