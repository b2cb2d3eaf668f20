// PlayerDataManager: scoring, banking and the save at a win and at pause.
#include "progress/PlayerDataManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "ball/BallTracker.h"
#include "ball/DeadState.h"
#include "control/IFireStateQuery.h"
#include "platform/core/AfterFrame.h"
#include "platform/core/Engine.h"
#include "progress/PlayerData.h"

namespace {
/// Sums stay in int range: a save file may carry any level, and scores only grow.
int SaturatingSum(std::int64_t a, std::int64_t b, std::int64_t c = 0) {
    const std::int64_t sum = a + b + c;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

// --- hooks

void PlayerDataManager::Awake() {
    Engine& engine = GetEngine();
    m_serializer.emplace(engine.paths, engine.log);
    if (!m_ballAutomaton)
        engine.log.Error("PlayerDataManager: no ball automaton is set; every checkpoint scores single");
    LoadFromDisk();
}

void PlayerDataManager::OnEnable() {
    BallTracker::OnCheckpointPassed.Resubscribe<&PlayerDataManager::OnCheckpointReached>(this);
    DeadState::OnPlayerDead.Resubscribe<&PlayerDataManager::OnPlayerDead>(this);
}

void PlayerDataManager::Start() {
    OnScoreUpdated.Raise(m_score);
}

void PlayerDataManager::OnDisable() {
    BallTracker::OnCheckpointPassed.Unsubscribe<&PlayerDataManager::OnCheckpointReached>(this);
    DeadState::OnPlayerDead.Unsubscribe<&PlayerDataManager::OnPlayerDead>(this);
}

void PlayerDataManager::OnApplicationPause(bool paused) {
    if (paused) SaveNow();
}

void PlayerDataManager::OnDestroy() {
    if (m_savePending) SaveNow();  // a save waiting for its task is not lost with the scene
}

// --- progress

int PlayerDataManager::LevelAfter(int level) { return SaturatingSum(level, 1); }

void PlayerDataManager::Save() {
    if (m_startLevel > 0 && m_level <= m_startLevel) return;  // a designer's start leaves the save alone
    if (m_startLevel > 0 && m_level <= m_loaded.Level) {
        // A designer's start below the player's progress never lowers it: only a higher record is saved.
        if (!m_keptHigherSave)
            GetEngine().log.Info("ballgame: the save is kept at its higher level " + std::to_string(m_loaded.Level) +
                                 " (score " + std::to_string(m_loaded.Score) + ", record " +
                                 std::to_string(m_loaded.Record) + "); this run, started with --level, reached level " +
                                 std::to_string(m_level));
        m_keptHigherSave = true;
        if (m_record <= m_loaded.Record) return;
    }
    try {
        SaveOnDisk();
        m_saveError.clear();
    } catch (const std::exception& e) {
        m_saveError = e.what();
        GetEngine().log.Error(m_saveError);
        OnSaved.Raise(false, m_saveError);
        return;
    }
    OnSaved.Raise(true, std::string_view());
}

void PlayerDataManager::OnCheckpointReached() {
    const bool onFire = m_ballAutomaton && m_ballAutomaton->IsInFireState();
    const int points = SaturatingSum(m_level, onFire ? m_level : 0);
    m_currentLevelPoints = SaturatingSum(m_currentLevelPoints, points);
    OnCheckpointPassed.Raise(points);
    OnPartialScoreUpdated.Raise(SaturatingSum(m_currentLevelPoints, m_score));
}

void PlayerDataManager::GoToNextLevel() {
    const int bonus = SaturatingSum(m_level, m_level);
    OnLevelCompleted.Raise(bonus);
    m_score = SaturatingSum(m_score, m_currentLevelPoints, bonus);
    m_currentLevelPoints = 0;
    m_level = LevelAfter(m_level);
    OnScoreUpdated.Raise(m_score);
    // After the score event, before returning: the won state reads the new record.
    if (m_score > m_record) m_record = m_score;
    // At once, not only at the next pause: a phone may end the application
    // without pausing it first (a browser tab closed under memory pressure).
    // A host that runs work after the frame (the browser's page) writes it in
    // the task right after this frame, which then does not wait for the file
    // and the storage; elsewhere it is written here, in the frame.
    if (AfterFrame* afterFrame = GetEngine().Get<AfterFrame>()) {
        m_savePending = true;
        afterFrame->Post(&PlayerDataManager::SaveAfterFrame, this);
    } else {
        Save();
    }
}

void PlayerDataManager::SaveAfterFrame(void* manager) {
    static_cast<PlayerDataManager*>(manager)->SaveNow();
}

void PlayerDataManager::SaveNow() {
    if (m_savePending) {
        m_savePending = false;
        if (AfterFrame* afterFrame = GetEngine().Get<AfterFrame>()) afterFrame->Cancel(this);
    }
    Save();
}

void PlayerDataManager::OnPlayerDead() {
    m_score = 0;
    m_currentLevelPoints = 0;
    OnScoreUpdated.Raise(0);
}

// --- the save file

void PlayerDataManager::LoadFromDisk() {
    const std::optional<PlayerData> loaded =
        m_serializer->LoadFromPersistentDataPath<PlayerData>(PLAYER_DATA);
    const PlayerData data = loaded.value_or(PlayerData{1, 0, 0});
    m_level = std::max(data.Level, 1);
    m_score = std::max(data.Score, 0);
    m_record = std::max({data.Record, 0, m_score});
    m_currentLevelPoints = 0;

    // Values no play can reach are put right, and the file they came from is kept.
    if (m_level != data.Level || m_score != data.Score || m_record != data.Record) {
        m_serializer->SetAside(
            PLAYER_DATA, "holds values no play can reach (Level " + std::to_string(data.Level) + ", Score " +
                             std::to_string(data.Score) + ", Record " + std::to_string(data.Record) +
                             "); they are read as Level " + std::to_string(m_level) + ", Score " +
                             std::to_string(m_score) + ", Record " + std::to_string(m_record));
    }
    m_loaded = PlayerData{m_level, m_score, m_record};
    if (m_startLevel > 0) m_level = m_startLevel;  // the file itself is left as it is
}

void PlayerDataManager::SaveOnDisk() {
    PlayerData data{m_level, m_score, m_record};
    // A designer's start below the saved level raised the record only: the saved level and score stay.
    if (m_startLevel > 0 && m_level <= m_loaded.Level) data = PlayerData{m_loaded.Level, m_loaded.Score, m_record};
    m_serializer->SaveToPersistentDataPath(PLAYER_DATA, data);
}
