// GameAssets: loading every data file and the data check command.
#include "app/assets/GameAssets.h"

#include <ostream>
#include <string_view>

#include "app/assets/LookData.h"
#include "app/assets/TuningData.h"
#include "platform/audio/Audio.h"

bool LoadGameAssets(const std::filesystem::path& assetsDir, GameAssets& out, AssetReport& report) {
    // Every part is read whatever the others find, so one run names every problem.
    bool loaded = true;
    for (AssetPart part : ASSET_PARTS) loaded = LoadGameAssetPart(part, assetsDir, out, report) && loaded;
    return loaded;
}

bool LoadGameAssetPart(AssetPart part, const std::filesystem::path& assetsDir, GameAssets& out, AssetReport& report) {
    switch (part) {
        case AssetPart::Levels: return LoadLevelData(assetsDir, out.levels, report);
        case AssetPart::Tuning: return LoadTuning(assetsDir, out.tuning, report);
        case AssetPart::Look: return LoadLook(assetsDir, out.look, report);
    }
    return false;
}

namespace {
/// The clips the game asks for by name.
constexpr std::string_view GAME_CLIPS[] = {"note", "fire", "feverLost", "death", "win"};

/// Splits a "file: path: problem" line from the sound loader into its parts.
void AddLine(AssetReport& report, const std::string& line) {
    const std::size_t first = line.find(": ");
    const std::size_t second = first == std::string::npos ? first : line.find(": ", first + 2);
    if (second == std::string::npos) {
        // No path in the line: the problem is with the file as a whole.
        if (first == std::string::npos) report.Add(line, "/", "is not a usable sound recipe");
        else report.Add(line.substr(0, first), "/", line.substr(first + 2));
        return;
    }
    report.Add(line.substr(0, first), line.substr(first + 2, second - first - 2), line.substr(second + 2));
}
}  // namespace

bool LoadGameSounds(const std::filesystem::path& assetsDir, Audio& audio, AssetReport& report) {
    const std::size_t before = report.Problems().size();
    std::vector<std::string> errors;
    audio.LoadClips(assetsDir / "sounds", errors);
    for (const std::string& line : errors) AddLine(report, line);
    for (std::string_view clip : GAME_CLIPS) {
        if (!audio.FindClip(clip))
            report.Add((assetsDir / "sounds").generic_string(), "/" + std::string(clip), "missing sound clip");
    }
    return report.Problems().size() == before;
}

int RunAssetCheck(const std::filesystem::path& assetsDir, std::ostream& output, std::ostream& errors) {
    GameAssets assets;
    AssetReport report;
    try {
        LoadGameAssets(assetsDir, assets, report);
        const auto silent = Audio::CreateNull();
        LoadGameSounds(assetsDir, *silent, report);
    } catch (const std::exception& e) {
        // Not expected from any data; kept so the check itself never ends in a crash.
        report.Add(assetsDir.generic_string(), "/", std::string("the check stopped: ") + e.what());
    }
    if (!report.Empty()) {
        errors << report.ToString();
        errors << "ballgame: " << report.Problems().size() << " problem"
               << (report.Problems().size() == 1 ? "" : "s") << " in " << assetsDir.generic_string() << "\n";
        return 2;
    }
    const SectionDatabase& db = assets.levels.database;
    std::size_t trackSections = 0;
    for (const auto& track : db.BeginnerTracks()) trackSections += track.Sections.size();
    output << "ballgame: " << assetsDir.generic_string() << " is good: " << db.BeginnerTracks().size()
           << " beginner tracks (" << trackSections << " sections), " << db.EasySections().size()
           << " easy and " << db.NormalSections().size() << " normal sections, " << db.Ranges().size()
           << " ranges, every section crossable without fever\n";
    return 0;
}
