// PreviewRun: the designer data drawn into PNG files.
#include "app/PreviewRun.h"

#include <map>
#include <random>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/RunOutputs.h"
#include "app/assets/GameAssets.h"
#include "editor/LevelPreview.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/StdStreams.h"
#include "platform/render/PngEncoder.h"
#include "platform/ui/Fonts.h"

namespace {
/// Every section of the tracks and pools once, in the order first met, with where it is used.
std::vector<SheetEntry> SheetEntries(const SectionDatabase& db) {
    std::vector<SheetEntry> entries;
    std::map<std::string, std::size_t> index;
    auto add = [&](const Section& section, const std::string& pool) {
        auto [at, fresh] = index.try_emplace(section.Name, entries.size());
        if (fresh) entries.push_back({section, section.Name, pool});
        else if (entries[at->second].pools.find(pool) == std::string::npos) entries[at->second].pools += ", " + pool;
    };
    for (std::size_t k = 0; k < db.BeginnerTracks().size(); ++k)
        for (const Section& s : db.BeginnerTracks()[k].Sections) add(s, "track of level " + std::to_string(k + 1));
    for (const Section& s : db.EasySections()) add(s, "easy pool");
    for (const Section& s : db.NormalSections()) add(s, "normal pool");
    return entries;
}
}  // namespace

std::vector<Section> PreviewLevelSections(const GameAssets& assets, Random& random, int level) {
    SectionDatabase db = assets.levels.database;
    db.SetRandom(random);
    // The draws the pre-game state makes, in its order: the colour theme, then the sections.
    random.Range(0, static_cast<int>(assets.tuning.themeManager.themes.size()));
    std::vector<Section> sections;
    for (const Section* s : db.GetRandomSections(level)) sections.push_back(*s);
    return sections;
}

int RunPreview(const CommandLine& options) {
    if (options.out.empty()) {
        StdErr() << "ballgame: " << (options.previewSections ? "--preview-sections" : "--preview")
                 << " needs --out FILE.png\n";
        return 2;
    }
    // The data comes the game's way; nothing is opened, since a preview only draws into a file.
    Engine engine;
    GameHost host(engine, HostOptions{.assetsDir = options.assetsDir});
    // The picture's place is checked before anything is drawn: a refused or failed run leaves the old one.
    RunOutputs outputs;
    std::string error;
    if (!outputs.Claim(RunOutputs::Of(options), RunOutputs::InputsOf(options, {}, engine.paths.AssetsPath()), error)) {
        StdErr() << "ballgame: " << error << "\n";
        return 2;
    }
    AssetReport report;
    if (!host.LoadAssets(report)) {
        StdErr() << report.ToString() << "ballgame: the designer data in " << engine.paths.AssetsPath().string()
                 << " has problems (see above); nothing was drawn\n";
        return 2;
    }
    const GameAssets& assets = host.Assets();
    const SectionDatabase& db = assets.levels.database;
    Fonts fonts(engine.log);
    Picture picture(1, 1);
    if (options.previewSections) {
        const std::vector<SheetEntry> entries = SheetEntries(db);
        picture = PaintContactSheet(entries, db.Settings(),
                                    std::to_string(entries.size()) + " sections of the tracks and pools in " +
                                        engine.paths.AssetsPath().generic_string(),
                                    fonts.Regular(), fonts.Bold());
    } else {
        const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
        engine.random.Seed(seed);
        const std::vector<Section> sections =
            PreviewLevelSections(assets, engine.random, static_cast<int>(options.previewLevel));
        picture = PaintLevel(sections, db.Settings(),
                             "level " + std::to_string(options.previewLevel) + ", seed " + std::to_string(seed) +
                                 ": " + std::to_string(sections.size()) + " sections",
                             fonts.Regular(), fonts.Bold());
    }
    // The picture writer replaces the file in one step itself.
    outputs.Drop("--out");
    if (!WritePng(options.out, picture.GetTexture(), false, error)) {
        StdErr() << "ballgame: " << error << "\n";
        return 2;
    }
    StdOut() << "ballgame: wrote " << options.out << " (" << picture.Width() << " x " << picture.Height() << ")\n";
    return 0;
}
