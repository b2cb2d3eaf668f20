// PlaytestWatch: listening for the end of a played level.
#include "editor/PlaytestWatch.h"

#include "ball/BallTracker.h"
#include "ball/DeadState.h"
#include "platform/core/Engine.h"
#include "platform/input/Keyboard.h"

// While enabled, both the completed level and the player's death set the same flag; Update then
// adds up unscaled time, which a changed game speed doesn't affect, and ends in Finish.
void PlaytestWatch::OnEnable() {
    BallTracker::OnLevelCompleted.Resubscribe<&PlaytestWatch::OnLevelEnded>(this);
    DeadState::OnPlayerDead.Resubscribe<&PlaytestWatch::OnLevelEnded>(this);
}

void PlaytestWatch::OnDisable() {
    BallTracker::OnLevelCompleted.Unsubscribe<&PlaytestWatch::OnLevelEnded>(this);
    DeadState::OnPlayerDead.Unsubscribe<&PlaytestWatch::OnLevelEnded>(this);
}

void PlaytestWatch::Update() {
    if (const Keyboard* keys = GetEngine().Get<Keyboard>(); keys && keys->GetKeyDown(Key::Escape)) Finish();
    if (!m_ended) return;
    m_waited += GetEngine().clock.UnscaledDeltaTime();
    if (m_waited >= RETURN_DELAY) Finish();
}

void PlaytestWatch::Finish() {
    if (m_finished) return;
    // Set before the callback so it runs once: Escape and the elapsed delay can both reach Finish
    // in the same Update.
    m_finished = true;
    if (m_onEnded) m_onEnded();
}
