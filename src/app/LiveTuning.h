// LiveTuning: the designer data watched while the game runs for developers
// (--dev). When levels.json, a section grid, tuning.json or look.json
// changes, the whole data is loaded again with the loader's own checks: good
// data waits to be taken at the next level build (the game is assembled
// from it then), bad data is refused with its "file: path: problem" lines
// on screen and in the log, and the values in use stay. Sound recipes are
// checked the same way and, when good, replace the clips at once.
//
// A frame system: it looks at the files every CHECK_INTERVAL of wall time.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/assets/GameAssets.h"
#include "platform/core/FileWatcher.h"
#include "platform/core/FrameSystem.h"

class Audio;
class Log;

class LiveTuning : public FrameSystem {
public:
    static constexpr float CHECK_INTERVAL = 0.5f;  // seconds of wall time

    /// Watches the data under `assetsDir` as it is now. `log` must outlive it.
    LiveTuning(std::filesystem::path assetsDir, Log& log);

    // --- sounds, replaced at once
    /// Where good recipes go (nullptr: sounds are not reloaded); not owned.
    void SetAudio(Audio* audio) { m_audio = audio; }
    /// Called after new clips were added, to hand them to the game.
    void SetOnSoundsReloaded(std::function<void()> onReloaded) { m_onSounds = std::move(onReloaded); }

    // --- checking
    /// Looks at the files now and acts on what changed (EndFrame calls it in turn).
    void Poll();
    /// Good data is waiting for the next level build.
    bool HasPending() const { return m_pending.has_value(); }
    /// The waiting data (HasPending must be true); nothing waits afterwards.
    GameAssets TakePending();
    /// The "file: path: problem" lines of each refused change that still stands; empty when none does.
    std::string Problems() const { return m_dataProblem + m_soundProblem; }
    /// What happened last, in a few words, for the screen.
    const std::string& Status() const { return m_status; }
    /// Goes up whenever Problems or Status changes.
    int Revision() const { return m_revision; }

    void EndFrame(Scene& scene) override;

private:
    void ReloadData(const std::string& changed);
    void ReloadSounds();

    std::filesystem::path m_assetsDir;
    Log* m_log;
    FileWatcher m_watcher;
    Audio* m_audio = nullptr;
    std::function<void()> m_onSounds;
    std::optional<GameAssets> m_pending;
    std::string m_dataProblem, m_soundProblem;
    std::string m_status;
    int m_revision = 0;
    float m_sinceCheck = 0.0f;  // seconds
};
