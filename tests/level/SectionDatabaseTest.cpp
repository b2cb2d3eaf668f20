// Tests of SectionDatabase: which sections, and how many, a level number gets.
#include <gtest/gtest.h>

#include <set>

#include "level/SectionDatabase.h"
#include "platform/core/Random.h"

namespace {
// The block lists stay empty because these tests tell sections apart by name alone.
Section Named(const std::string& name) {
    return Section{name, {}, {}};
}

std::vector<std::string> Names(const std::vector<const Section*>& sections) {
    std::vector<std::string> names;
    for (const Section* s : sections) names.push_back(s->Name);
    return names;
}

struct SectionDatabaseTest : ::testing::Test {
    // Declared before the database, which is given this generator, so that it is destroyed after
    // it.
    Random random;
    SectionDatabase database;

    SectionDatabaseTest() {
        random.Seed(7);
        database.SetRandom(random);
        database.SetSettings(LevelSetting(11, 12, 6, 12));
        // Level n plays track n - 1, so these three tracks serve levels 1 to 3. Their differing
        // lengths show that a track keeps its own length and not the section maximum of 12.
        database.SetBeginnerTracks(
            {{{Named("t0a"), Named("t0b")}}, {{Named("t1a")}}, {{Named("t2a"), Named("t2b")}}});
        database.SetBegginerMaxLevel(10);
        database.SetEasySections({Named("easy0"), Named("easy1"), Named("easy2")});
        database.SetNormalSections({Named("normal0"), Named("normal1")});
    }

    // Draws the same level 50 times and gathers the first four letters of each name, which turns
    // "easy2" into "easy" and "normal1" into "norm". A single draw from the wrong pool adds a
    // second entry to the set.
    std::set<std::string> PoolsUsed(int level) {
        std::set<std::string> used;
        for (int i = 0; i < 50; ++i) {
            for (const std::string& name : Names(database.GetRandomSections(level)))
                used.insert(name.substr(0, 4));
        }
        return used;
    }
};
}  // namespace

TEST_F(SectionDatabaseTest, FirstLevelsAreTheFixedTracksThemselves) {
    const auto level1 = database.GetRandomSections(1);
    // Has to hold before the first element is read below.
    ASSERT_EQ(Names(level1), (std::vector<std::string>{"t0a", "t0b"}));
    // The track's own sections, not copies.
    EXPECT_EQ(level1[0], &database.BeginnerTracks()[0].Sections[0]);
    EXPECT_EQ(Names(database.GetRandomSections(3)), (std::vector<std::string>{"t2a", "t2b"}));
    // Level 4 is past the tracks: drawn from the easy pool, MaxSectionCount long.
    const auto level4 = database.GetRandomSections(4);
    // The 12 is the last argument of the LevelSetting given in the fixture, used here because no
    // range has been set.
    EXPECT_EQ(level4.size(), 12u);
    for (const Section* s : level4) EXPECT_EQ(s->Name.substr(0, 4), "easy");
}

TEST_F(SectionDatabaseTest, LastMatchingRangeSetsTheLength) {
    // Each range reads first level, last level, length, with both ends included. Level 9 lies in
    // both ranges and gets 7 from the later one; level 21 lies in neither and falls back to 12.
    database.SetRanges({{4, 10, 5}, {8, 20, 7}});
    struct Case {
        int level;
        std::size_t length;
    };
    const Case cases[] = {{4, 5}, {7, 5}, {8, 7}, {9, 7}, {20, 7}, {21, 12}, {1000, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(database.GetRandomSections(c.level).size(), c.length);
    }
    // The order of the ranges decides, not their width.
    database.SetRanges({{8, 20, 7}, {4, 10, 5}});
    EXPECT_EQ(database.GetRandomSections(9).size(), 5u);
}

TEST_F(SectionDatabaseTest, BeginnerLimitIsTheLastEasyLevel) {
    EXPECT_EQ(PoolsUsed(10), (std::set<std::string>{"easy"}));
    EXPECT_EQ(PoolsUsed(11), (std::set<std::string>{"norm"}));
}

TEST_F(SectionDatabaseTest, ZeroLengthGivesAnEmptyLevelAndOneSectionPoolRepeatsIt) {
    // The range covers level 4 alone. A length of 0 must count as a real length and not as "no
    // range", which would give 12 sections.
    database.SetRanges({{4, 4, 0}});
    EXPECT_TRUE(database.GetRandomSections(4).empty());

    // Replaces the normal pool set by the fixture. Level 11 is above the beginner limit and
    // outside the range, so 12 sections are drawn from a pool of one.
    database.SetNormalSections({Named("only")});
    EXPECT_EQ(Names(database.GetRandomSections(11)), std::vector<std::string>(12, "only"));
}

TEST_F(SectionDatabaseTest, DrawsReachEveryPoolSectionAndFollowTheSharedGenerator) {
    // Every section of the pool, the last one included, turns up.
    std::set<std::string> seen;
    // That makes 20 levels of 12 sections, 240 draws from a pool of three. The set comparison also
    // fails if a name from another pool turns up.
    for (int i = 0; i < 20; ++i) {
        for (const std::string& name : Names(database.GetRandomSections(5))) seen.insert(name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"easy0", "easy1", "easy2"}));

    // The same seed gives the same level; the next draw gives a new one.
    random.Seed(99);
    // The second draw carries on from where the first left the generator; seeding again with 99
    // goes back to the start and must bring back the first level.
    const auto first = Names(database.GetRandomSections(5));
    const auto second = Names(database.GetRandomSections(5));
    random.Seed(99);
    EXPECT_EQ(Names(database.GetRandomSections(5)), first);
    // Two draws may be equal by chance, so this rests on the sequence that seed 99 gives. A change
    // in how many numbers a level draws could alter it.
    EXPECT_NE(first, second);
}
