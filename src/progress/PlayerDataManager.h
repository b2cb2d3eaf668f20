// PlayerDataManager: the player's level, banked score, record and the points of the current attempt.
//
// Responsibilities:
// - at creation, loads the progress from "player.data" (defaults 1, 0, 0);
// - scores each passed checkpoint (the level number, doubled while the ball is
//   on fire), banks a won level with a bonus of twice its number, and wipes
//   the score (not the level or the record) when the ball dies;
// - announces every change of a shown value through its four static events;
// - writes the progress back whenever a level is won and whenever the
//   application is paused (a death changes nothing the file holds but the
//   score, which the next win or pause writes). A win's save is written in
//   the winning frame, or, where the host has an AfterFrame, in the task
//   right after it; a pause or the scene's end before then writes it at once.
//
// The fire state is read when a checkpoint is scored. The ball moves its
// fever on the same tracker event, so the result depends on which of the two
// handlers subscribed last: after the ball's object has been switched off and
// on again (every win and loss), this one runs first and sees the state from
// before the checkpoint.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/serialization/Serializer.h"
#include "progress/PlayerData.h"

class IFireStateQuery;

class PlayerDataManager : public Component {
public:
    /// The save file's name in the persistent data folder.
    static constexpr std::string_view PLAYER_DATA = "player.data";

    // --- class-wide events, each with one int
    /// Points earned at the checkpoint just scored.
    static inline Event<int> OnCheckpointPassed;
    /// Banked score plus the points of the current attempt, after each checkpoint.
    static inline Event<int> OnPartialScoreUpdated;
    /// The banked score: before the first frame, on death, on a won level.
    static inline Event<int> OnScoreUpdated;
    /// The level-completion bonus (twice the level just finished).
    static inline Event<int> OnLevelCompleted;

    /// A save was tried at a win or a pause: (true, "") when written, (false, why) when it failed.
    Event<bool, std::string_view> OnSaved;

    // --- assembly (before the scene starts)
    /// A designer's start on `level` (>= 1) whatever the save file says; no
    /// save is written until the player has gone past that level, and the
    /// save never goes below the level and record it held (the log says so).
    void StartOnLevel(int level) { m_startLevel = level; }
    /// The ball's automaton, asked whether the ball is on fire.
    void SetBallAutomaton(const IFireStateQuery* automaton) { m_ballAutomaton = automaton; }

    // --- reading
    /// The level a win on `level` leads to: the next one, except at the largest
    /// int, where the levels stop.
    static int LevelAfter(int level);
    int Level() const { return m_level; }
    int Score() const { return m_score; }
    int Record() const { return m_record; }
    /// Points of the checkpoints of this attempt, not yet banked.
    int CurrentLevelPoints() const { return m_currentLevelPoints; }
    /// Why the last save failed; empty when it succeeded or none was tried.
    const std::string& SaveError() const { return m_saveError; }

    // --- progress
    /// Banks the won level: bonus event, score and level up, score event, record, save.
    void GoToNextLevel();
    /// Handler of BallTracker::OnCheckpointPassed: scores one checkpoint.
    void OnCheckpointReached();
    /// Handler of DeadState::OnPlayerDead: wipes the score and the attempt's points.
    void OnPlayerDead();

    // --- hooks
    /// Loads the save file.
    void Awake() override;
    /// Subscribes both handlers anew, each at the end of its list.
    void OnEnable() override;
    /// Announces the loaded score.
    void Start() override;
    void OnDisable() override;
    /// Saves when paused; a failed save is logged and the values stay for the next pause.
    void OnApplicationPause(bool paused) override;
    /// Writes a win's save still waiting for its task.
    void OnDestroy() override;

private:
    void LoadFromDisk();
    void SaveOnDisk();
    /// SaveOnDisk, unless a designer's start holds the save; a failure is
    /// logged and kept in m_saveError, and the values wait for the next save.
    void Save();
    /// Save, and a win's save waiting for the after-frame task is done with.
    void SaveNow();
    static void SaveAfterFrame(void* manager);

    const IFireStateQuery* m_ballAutomaton = nullptr;
    int m_level = 1;                         // >= 1; grows by 1 per won level
    int m_score = 0;                         // >= 0; banked
    int m_record = 0;                        // >= m_score; best banked score
    int m_currentLevelPoints = 0;            // >= 0; this attempt's checkpoints, never saved
    int m_startLevel = 0;                    // a designer's start level; 0: the save's level
    PlayerData m_loaded{1, 0, 0};            // the values the save held at creation
    bool m_keptHigherSave = false;           // the log has said that the save keeps its higher level
    bool m_savePending = false;              // a win's save is posted to the host's AfterFrame
    std::optional<Serializer> m_serializer;  // made at creation, with the engine's folder and log
    std::string m_saveError;                 // the last save's failure, "" after a good one
};
