// The level preview shows the level the game builds for that level number and seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/AssetTestFolder.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/PreviewRun.h"
#include "app/assets/GameAssets.h"
#include "editor/LevelPreview.h"
#include "level/Block.h"
#include "level/BlockPool.h"
#include "platform/core/Scene.h"
#include "progress/SaveFileFixture.h"
#include "support/TestEngine.h"

namespace {
using Points = std::vector<std::pair<float, float>>;

/// Where the neutral blocks of `sections` stand in the level frame, as the preview lays them out.
Points PreviewedBlocks(const std::vector<Section>& sections, const LevelSetting& settings) {
    // The layout is built with the number of sections, and a cell's centre height then depends on
    // its section's index k as well as on its row.
    const LevelPreviewLayout layout(settings, static_cast<int>(sections.size()));
    Points points;
    for (std::size_t k = 0; k < sections.size(); ++k)
        for (const Coordinate& c : sections[k].NeutralBlocks)
            points.emplace_back(layout.CellCentreX(c.X()), layout.CellCentreY(static_cast<int>(k), c.Y()));
    // Sorted by x, then y, because the pool of the built level may hold its blocks in another
    // order. A block missing on one side or doubled on the other still shows as a difference.
    std::sort(points.begin(), points.end());
    return points;
}
}  // namespace

TEST(PreviewRun, ThePreviewedLevelIsTheOneTheGameBuildsForThatLevelAndSeed) {
    constexpr int LEVEL = 12;
    constexpr std::uint64_t SEED = 7;
    AssetTestFolder folder;
    // The level number reaches the game only through this save, so it has to be in the data folder
    // before the host opens and the scene starts.
    const std::vector<std::uint8_t> save = SaveFileBytes(LEVEL, 0, 0);
    folder.Write("player.data", std::string(save.begin(), save.end()));

    TestEngine t;
    GameHost host(t.engine, HostOptions{.seed = SEED,
                                        .dataDir = folder.Path(),
                                        .assetsDir = ShippedAssetsPath(),
                                        .services = false});
    std::string error;
    ASSERT_TRUE(host.Open(error)) << error;
    AssetReport report;
    ASSERT_TRUE(host.LoadAssets(report)) << report.ToString();
    const GameAssets& assets = host.Assets();
    Game& game = host.Assemble();
    host.GetScene().Start();  // builds the first level: the saved level number
    Points built;
    for (const Block* block : game.field.level.NeutralBlockPool())
        built.emplace_back(block->GetTransform().Position().x, block->GetTransform().Position().y);
    // Needs the same order as PreviewedBlocks, since the two lists are compared element by
    // element.
    std::sort(built.begin(), built.end());
    // The positions were copied into `built`, so no block pointer is needed once the scene is
    // gone.
    host.DropScene();

    Random random;
    // A new generator with the host's seed: the preview has to make the same draws from the start
    // of the sequence to arrive at the same sections.
    random.Seed(SEED);
    const std::vector<Section> previewed = PreviewLevelSections(assets, random, LEVEL);
    // Two empty lists would compare equal, so a preview without sections must fail here first.
    ASSERT_FALSE(previewed.empty());
    EXPECT_EQ(PreviewedBlocks(previewed, assets.levels.settings), built);
}

TEST(PreviewRun, BadDataOrNoOutputFileIsRefusedWithTwo) {
    AssetTestFolder folder;
    // A lone opening brace is not complete JSON, which makes this folder the bad data of the
    // second case.
    folder.Write("assets/levels.json", "{");
    struct Case {
        const char* what;
        std::string assets;
        std::string out;
    };
    const Case cases[] = {
        {"no --out", ShippedAssetsPath().string(), ""},
        {"bad data", (folder.Path() / "assets").string(), (folder.Path() / "level.png").string()},
    };
    // Each case has a single fault: the first has good assets but an empty output path, the second
    // a usable output path but a broken levels.json. The exit code can therefore be put down to
    // that fault.
    for (const Case& c : cases) {
        CommandLine options;
        options.previewLevel = 3;
        options.assetsDir = c.assets;
        options.out = c.out;
        EXPECT_EQ(RunPreview(options), 2) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "level.png")) << c.what;
    }
}
