// After a win the next level is built for the new level number: the blocks
// standing in the field are exactly those of that level's sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "PlaySupport.h"
#include "flow/GameState.h"
#include "flow/GameWonState.h"
#include "level/Block.h"
#include "level/BlockPool.h"
#include "level/LevelGeometry.h"
#include "progress/PlayerDataManager.h"

namespace {
using Cell = std::tuple<float, float, bool>;  // level-frame x, y; death block

/// Every block of the built level, sorted.
std::vector<Cell> BuiltBlocks(const Game& g) {
    std::vector<Cell> cells;
    for (const auto& [pool, death] : {std::pair{&g.field.level.NeutralBlockPool(), false},
                                      std::pair{&g.field.level.DeathBlockPool(), true}}) {
        for (const Block* b : *pool) {
            const glm::vec3 p = b->GetTransform().Position();
            cells.emplace_back(p.x, p.y, death);
        }
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

/// Where the blocks of `sections` stand when built from the bottom in this order, sorted.
std::vector<Cell> Layout(const std::vector<Section>& sections, const LevelSetting& s) {
    std::vector<Cell> cells;
    const LevelGeometry geometry(s);
    for (std::size_t k = 0; k < sections.size(); ++k) {
        for (const auto& [list, death] :
             {std::pair{&sections[k].NeutralBlocks, false}, std::pair{&sections[k].DeathBlocks, true}})
            for (const Coordinate& c : *list) {
                const glm::vec2 at = geometry.CellCentre(static_cast<int>(k), c);
                cells.emplace_back(at.x, at.y, death);
            }
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}
}  // namespace

TEST(NextLevel, EachWinBuildsTheSectionsOfTheNewLevelNumber) {
    GameRig rig;
    Play play{rig};
    Game& g = rig.game;
    const auto& tracks = rig.assets.levels.database.BeginnerTracks();
    ASSERT_GE(tracks.size(), 3u);
    // Neighbouring levels must differ, or building the wrong one would pass.
    ASSERT_NE(Layout(tracks[0].Sections, play.Settings()), Layout(tracks[1].Sections, play.Settings()));
    ASSERT_NE(Layout(tracks[1].Sections, play.Settings()), Layout(tracks[2].Sections, play.Settings()));

    play.Begin();
    EXPECT_EQ(BuiltBlocks(g), Layout(tracks[0].Sections, play.Settings()));
    for (int level = 2; level <= 3; ++level) {
        SCOPED_TRACE(level);
        play.WinLevel();
        ASSERT_EQ(g.manager->CurrentState(), g.won);
        play.TapThroughWindow();  // next level
        ASSERT_EQ(g.manager->CurrentState(), g.playing);
        ASSERT_EQ(g.playerData->Level(), level);
        EXPECT_EQ(play.SectionCount(), static_cast<int>(tracks[level - 1].Sections.size()));
        EXPECT_EQ(BuiltBlocks(g), Layout(tracks[level - 1].Sections, play.Settings()));
        rig.Frames(60);
        rig.Tap();  // start
    }
}
