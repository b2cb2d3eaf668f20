// LiveTuning: watching, checking and holding the designer data.
#include "app/LiveTuning.h"

#include "app/assets/AssetFiles.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

// Watches the designer data and sorts each change into one of two paths. EndFrame paces Poll,
// which sends level, tuning, look and section files to ReloadData and sound recipes to
// ReloadSounds. Data is loaded whole into a fresh object and parked in m_pending until
// TakePending, while sounds go straight to the audio device. A refused load changes only the
// problem and status texts.
LiveTuning::LiveTuning(std::filesystem::path assetsDir, Log& log) : m_assetsDir(std::move(assetsDir)), m_log(&log) {
    m_watcher.Watch(m_assetsDir / "levels.json");
    m_watcher.Watch(m_assetsDir / "tuning.json");
    m_watcher.Watch(m_assetsDir / "look.json");
    m_watcher.WatchFolder(m_assetsDir / "sections", ".txt");
    m_watcher.WatchFolder(m_assetsDir / "sounds", ".json");
}

// Moving out of an optional leaves it engaged, so without the reset HasPending would stay true.
// Calling this with nothing waiting is undefined behaviour.
GameAssets LiveTuning::TakePending() {
    GameAssets taken = std::move(*m_pending);
    m_pending.reset();
    return taken;
}

void LiveTuning::EndFrame(Scene& scene) {
    m_sinceCheck += scene.GetEngine().clock.UnscaledDeltaTime();
    if (m_sinceCheck < CHECK_INTERVAL) return;
    // Starts again from zero instead of carrying the excess: 0.4 s plus a 0.2 s frame triggers one
    // check and drops the extra 0.1 s. A long stall therefore causes one check, not several.
    m_sinceCheck = 0.0f;
    Poll();
}

void LiveTuning::Poll() {
    std::string data;
    bool sounds = false;
    for (const std::filesystem::path& file : m_watcher.Poll()) {
        // Several data files changed together are joined into one list and cost a single reload.
        if (file.parent_path() == m_assetsDir / "sounds") sounds = true;
        else data += (data.empty() ? "" : ", ") + DisplayName(file);
    }
    if (!data.empty()) ReloadData(data);
    if (sounds) ReloadSounds();
    // Raised once, after both reloads have written their texts, so a reader that sees the new
    // number also sees the final texts.
    if (!data.empty() || sounds) ++m_revision;
}

void LiveTuning::ReloadData(const std::string& changed) {
    GameAssets fresh;
    AssetReport report;
    LoadGameAssets(m_assetsDir, fresh, report);
    if (!report.Empty()) {
        m_dataProblem = report.ToString();
        m_status = changed + " changed and was refused; the game keeps the values it has";
        for (const AssetProblem& p : report.Problems()) m_log->Error("live tuning: " + p.ToString());
        return;
    }
    m_dataProblem.clear();
    // Replaces any older set still waiting, so only the newest good data is applied.
    m_pending = std::move(fresh);
    m_status = changed + " changed: applied at the next level build";
    m_log->Info("live tuning: " + m_status);
}

void LiveTuning::ReloadSounds() {
    // The loader's checks first, on a silent device, so bad recipes never reach the game's clips.
    AssetReport report;
    LoadGameSounds(m_assetsDir, *Audio::CreateNull(), report);
    if (!report.Empty()) {
        m_soundProblem = report.ToString();
        m_status = "a sound recipe changed and was refused; the game keeps the sounds it has";
        for (const AssetProblem& p : report.Problems()) m_log->Error("live tuning: " + p.ToString());
        return;
    }
    m_soundProblem.clear();
    // Without a device the recipes have still been checked and their problems recorded.
    if (!m_audio) return;
    std::vector<std::string> errors;
    m_audio->LoadClips(m_assetsDir / "sounds", errors);
    if (m_onSounds) m_onSounds();
    m_status = "sounds reloaded";
    m_log->Info("live tuning: sounds reloaded from " + DisplayName(m_assetsDir / "sounds"));
}
