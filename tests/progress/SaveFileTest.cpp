// The save file "player.data": the exact bytes of a saved PlayerData, and reading them back by member name.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/misc/TempDataFolder.h"
#include "platform/serialization/NrbfStream.h"
#include "platform/serialization/Serializer.h"
#include "progress/PlayerData.h"
#include "progress/SaveFileFixture.h"
#include "support/TestEngine.h"

namespace {
// Checks the serializer on its own, without a PlayerDataManager: what it writes is compared with
// the hand-built bytes of SaveFileBytes, and what it reads with PlayerData values. The first test
// pins the fixture's offsets, on which the damaged-save cases elsewhere also rely. The data path
// is set in the constructor, before a test can save or load.
struct SaveFileTest : ::testing::Test {
    TestEngine t;
    TempDataFolder folder;
    Serializer serializer{t.engine.paths, t.engine.log};

    SaveFileTest() { t.engine.paths.SetPersistentDataPath(folder.Path()); }
    std::optional<PlayerData> Load() {
        return serializer.LoadFromPersistentDataPath<PlayerData>("player.data");
    }
};
}  // namespace

TEST_F(SaveFileTest, TheFixtureHasTheFileLayout) {
    const std::vector<std::uint8_t> b = SaveFileBytes(1, 0, 0);
    ASSERT_EQ(b.size(), SAVE_FILE_SIZE);
    // The length byte of the library name: 17 header bytes and 5 of the library record come before
    // it. The name fills 23 to 92, which puts the class record at 93.
    EXPECT_EQ(b[22], 70);
    EXPECT_EQ(b[CLASS_RECORD_AT], 0x05);
    EXPECT_EQ(b[CLASS_NAME_AT], 'P');
    EXPECT_EQ(b[FIRST_MEMBER_NAME_AT], 'L');
    EXPECT_EQ(b[PRIMITIVE_TYPES_AT], 8);
    EXPECT_EQ(b[VALUES_AT], 1);
    EXPECT_EQ(b[154], 0x0B);
}

TEST_F(SaveFileTest, ASaveIsTheFileByteForByteAndASecondSaveLeavesOnlyItsValues) {
    serializer.SaveToPersistentDataPath("player.data", PlayerData{1, 0, 0});
    EXPECT_EQ(folder.Read("player.data"), SaveFileBytes(1, 0, 0));

    serializer.SaveToPersistentDataPath("player.data", PlayerData{9, 99, 999});
    serializer.SaveToPersistentDataPath("player.data", PlayerData{5, 34, 34});
    EXPECT_EQ(folder.Read("player.data"), SaveFileBytes(5, 34, 34));
}

TEST_F(SaveFileTest, WrittenValuesLoadBackTheSameExtremesIncluded) {
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    for (const PlayerData& data :
         {PlayerData{1, 0, 0}, PlayerData{-1, lowest, highest}, PlayerData{77, 1234, 5678}}) {
        serializer.SaveToPersistentDataPath("player.data", data);
        EXPECT_EQ(Load(), data);
    }
    // A negative score loads unchanged and without a warning: the serializer does not judge
    // values, PlayerDataManager corrects them after loading.
    folder.Write("player.data", SaveFileBytes(12, -3, 400));
    EXPECT_EQ(Load(), (PlayerData{12, -3, 400}));
    EXPECT_TRUE(t.warnings.empty());
}

TEST_F(SaveFileTest, MembersAreTakenByNameInAnyOrderAndUnknownOnesAreIgnored) {
    // The class name must still match; the library name, the order of members and the extra
    // "Coins" must not matter.
    BinaryObject shuffled;
    shuffled.libraryName = "SomeOtherBuild, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null";
    shuffled.className = "PlayerData";
    shuffled.AddInt32("Record", 30).AddInt32("Coins", 5).AddInt32("Level", 4).AddInt32("Score", 20);
    folder.Write("player.data", WriteNrbf(shuffled));
    EXPECT_EQ(Load(), (PlayerData{4, 20, 30}));
}
