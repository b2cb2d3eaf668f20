// PreGameState: generating and building a level, then on to playing it.
#include "flow/PreGameState.h"

#include "ball/Ball.h"
#include "control/Follow.h"
#include "control/GameController.h"
#include "feedback/AudioManager.h"
#include "platform/core/References.h"
#include "level/LevelBuilder.h"
#include "level/SectionDatabase.h"
#include "level/ThemeManager.h"
#include "progress/PlayerDataManager.h"
#include "ui/LevelProgressionUI.h"

// Makes a level ready in one pass of OnEnter and moves on at once. Awake records whether the
// references are all set, and OnEnter relies on that flag before it touches them. The closing cast
// runs nested, inside either GameManager's Start or the cast that left GameWonState.
void PreGameState::Awake() {
    AGameManagerStateBase::Awake();
    m_ready = CheckReferences(*this, "PreGameState",
                              {{"m_gameController", m_refs.m_gameController},
                               {"m_levelBuilder", m_refs.m_levelBuilder},
                               {"m_ball", m_refs.m_ball},
                               {"m_cameraFollow", m_refs.m_cameraFollow},
                               {"m_progressionUI", m_refs.m_progressionUI},
                               {"m_dataManager", m_refs.m_dataManager},
                               {"m_themeManager", m_refs.m_themeManager},
                               {"m_databse", m_refs.m_databse},
                               {"m_audioManager", m_refs.m_audioManager}});
}

void PreGameState::OnEnter() {
    AGameManagerStateBase::OnEnter();
    // Returning here skips the closing cast too, so the flow stays in this state.
    if (!m_ready) return;
    m_refs.m_themeManager->ApplyRandomScheme();
    m_refs.m_ball->ResetBall();
    // After a win, GameWonState has already advanced the stored level, so this builds the new one.
    m_refs.m_levelBuilder->BuildLevel(m_refs.m_databse->GetRandomSections(m_refs.m_dataManager->Level()));
    // Needed after a win, because GameWonState's exit has just switched steering on.
    m_refs.m_gameController->Disable();
    m_refs.m_cameraFollow->isFollowing = true;
    m_refs.m_progressionUI->SetCurrentLevel(m_refs.m_dataManager->Level());
    m_refs.m_audioManager->ResetScale();
    // Leaves for GameState before this entry returns.
    CastEvent(ONLEVELLOADED);
}
