// Tests of the shipped designer data: it passes the data check and its first levels teach in turn.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/AssetTestFolder.h"
#include "app/assets/GameAssets.h"

namespace {
// Loads the shipped data anew for each test. A failed load is a fatal failure in SetUp, so the
// test body does not run on half-filled assets.
struct ShippedAssets : ::testing::Test {
    GameAssets assets;
    void SetUp() override {
        AssetReport report;
        ASSERT_TRUE(LoadGameAssets(ShippedAssetsPath(), assets, report)) << report.ToString();
    }
    const SectionDatabase& Database() const { return assets.levels.database; }
    const std::vector<Section>& Track(int level) const {
        // Levels count from 1 and tracks from 0, so Track(1) is index 0. The level must lie
        // between 1 and the number of beginner tracks, as the index is not checked.
        return Database().BeginnerTracks()[level - 1].Sections;
    }
};

std::size_t Blocks(const Section& s) {
    return s.NeutralBlocks.size() + s.DeathBlocks.size();
}
}  // namespace

TEST(ShippedAssetsCheck, CheckAssetsCommandPassesOnTheShippedData) {
    const std::string assets = ShippedAssetsPath().string();
    // The pointer from c_str() is valid only while `assets` lives unchanged, so the string is kept
    // in a variable of its own.
    const char* argv[] = {"ballgame", "--check-assets", "--assets", assets.c_str()};
    EXPECT_EQ(RunApplication(4, const_cast<char**>(argv)), 0);
}

TEST_F(ShippedAssets, HasEnoughVariedSections) {
    EXPECT_GE(Database().BeginnerTracks().size(), 3u);
    EXPECT_GE(Database().EasySections().size(), 12u);
    EXPECT_GE(Database().NormalSections().size(), 20u);
    // No grid is shipped twice under two names.
    auto gridOf = [](const Section& s) {
        // A set makes the order of blocks in a section irrelevant. The prefix keeps a neutral and
        // a death block on the same cell apart, so two grids that differ only in the kind of a
        // block count as different.
        std::set<std::string> cells;
        for (const Coordinate& c : s.NeutralBlocks) cells.insert("#" + c.ToString());
        for (const Coordinate& c : s.DeathBlocks) cells.insert("x" + c.ToString());
        return cells;
    };
    std::set<std::set<std::string>> grids;
    std::size_t count = 0;
    // Both pools go into one set, so a grid repeated across easy and normal is found as well. With
    // 32 sections and one repeat, the set would hold 31 grids against a count of 32.
    for (const auto* pool : {&Database().EasySections(), &Database().NormalSections()}) {
        for (const Section& s : *pool) {
            grids.insert(gridOf(s));
            ++count;
        }
    }
    EXPECT_EQ(grids.size(), count);
}

TEST_F(ShippedAssets, FirstLevelsTeachSteeringThenSmokeThenFire) {
    // 1: steering only: few blocks, nothing that kills.
    for (const Section& s : Track(1)) {
        EXPECT_TRUE(s.DeathBlocks.empty()) << s.Name;
        EXPECT_LE(s.NeutralBlocks.size(), 6u) << s.Name;
    }
    // 2: the first checkpoint lights smoke and a lone block waits on the way.
    EXPECT_EQ(Track(2)[0].NeutralBlocks.size(), 1u);
    for (const Section& s : Track(2)) EXPECT_TRUE(s.DeathBlocks.empty()) << s.Name;
    // 3: nothing between the first two checkpoints, then dense neutral fields
    // with death blocks only at the sides.
    ASSERT_GE(Track(3).size(), 2u);
    EXPECT_EQ(Blocks(Track(3)[0]), 0u);
    const int width = assets.levels.settings.SectionWidth();
    // Starts at 1 because section 0 is the empty runway checked just above.
    for (std::size_t i = 1; i < Track(3).size(); ++i) {
        const Section& s = Track(3)[i];
        EXPECT_GE(s.NeutralBlocks.size(), 40u) << s.Name;
        // The sides are column 0 and column width - 1; a death block in any column between them
        // fails.
        for (const Coordinate& c : s.DeathBlocks)
            EXPECT_TRUE(c.X() == 0 || c.X() == width - 1) << s.Name << " " << c.ToString();
    }
}

TEST_F(ShippedAssets, LevelsGrowToTheFullLengthAndNeverPastIt) {
    const int max = assets.levels.settings.MaxSectionCount();
    // The first level after the beginner tracks: with three tracks this is level 4.
    const int firstDrawn = static_cast<int>(Database().BeginnerTracks().size()) + 1;
    int previous = 0;
    int fullFrom = 0;
    for (int level = firstDrawn; level <= 500; ++level) {
        const int length = Database().LevelLength(level);
        EXPECT_GE(length, previous) << "level " << level;
        EXPECT_LE(length, max) << "level " << level;
        // Keeps the first level that reaches the full length; 0 means that none has so far.
        if (length == max && fullFrom == 0) fullFrom = level;
        previous = length;
    }
    // The halving is done in whole numbers: a maximum of 9 gives 4, so the first length could be 3
    // at most.
    EXPECT_LT(Database().LevelLength(firstDrawn), max / 2);
    // If no level up to 500 reached the maximum, fullFrom would still be 0 and would slip through
    // the upper limit below.
    EXPECT_GT(fullFrom, 0);
    EXPECT_LE(fullFrom, 100);
}
