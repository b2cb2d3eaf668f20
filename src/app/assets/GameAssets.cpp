// GameAssets: loading every data file and the data check command.
#include "app/assets/GameAssets.h"

#include <ostream>

#include "app/assets/LookData.h"
#include "app/assets/TuningData.h"

bool LoadGameAssets(const std::filesystem::path& assetsDir, GameAssets& out, AssetReport& report) {
    // Both halves are read whatever the other finds, so one run names every problem.
    const bool levels = LoadLevelData(assetsDir, out.levels, report);
    const bool tuning = LoadTuning(assetsDir, out.tuning, report);
    const bool look = LoadLook(assetsDir, out.look, report);
    return levels && tuning && look;
}

int RunAssetCheck(const std::filesystem::path& assetsDir, std::ostream& output, std::ostream& errors) {
    GameAssets assets;
    AssetReport report;
    try {
        LoadGameAssets(assetsDir, assets, report);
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
