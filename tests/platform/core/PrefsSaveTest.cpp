// Prefs on a disk that refuses the write: the failure is seen and the old file stays whole.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/FileStore.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "support/TestTempPath.h"

namespace {
struct PrefsSave : ::testing::Test {
    std::filesystem::path dir = TestTempPath("ballgame-prefs-save");
    std::vector<std::string> warnings;
    Log log;
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        log.SetSink([this](LogLevel, std::string_view m) { warnings.emplace_back(m); });
    }
    void TearDown() override {
        ::chmod(dir.c_str(), 0755);
        std::filesystem::remove_all(dir);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};
}  // namespace

TEST_F(PrefsSave, AWriteThatFailsIsSeenAndTheOldFileStays) {
    Prefs prefs;
    prefs.Load(dir / "prefs.json", log);
    prefs.SetInt("audio", 0);
    ASSERT_TRUE(prefs.Save(log));
    const std::string before = Read("prefs.json");

    std::filesystem::create_directory(dir / "prefs.json.tmp");  // the new file cannot be written
    prefs.SetInt("audio", 1);
    EXPECT_FALSE(prefs.Save(log));
    EXPECT_TRUE(prefs.Unsaved());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind((dir / "prefs.json").string() + ": could not save preferences (cannot create ", 0), 0u)
        << warnings[0];
    EXPECT_NE(warnings[0].find("the file keeps its earlier values"), std::string::npos) << warnings[0];
    EXPECT_EQ(Read("prefs.json"), before);

    std::filesystem::remove(dir / "prefs.json.tmp");  // the next pause tries again
    EXPECT_TRUE(prefs.Save(log));
    EXPECT_FALSE(prefs.Unsaved());
    Prefs again;
    again.Load(dir / "prefs.json", log);
    EXPECT_EQ(again.GetInt("audio", 0), 1);
}

TEST_F(PrefsSave, AFolderThatTakesNoNewFilesStillHasItsFilesOverwrittenInPlace) {
    const std::vector<std::uint8_t> first(155, 1), second(155, 2);
    WriteFileAtomically(dir / "player.data", first);
    ::chmod((dir / "player.data").c_str(), 0666);
    ::chmod(dir.c_str(), 0555);
    // Root writes into any folder: check files as another user would (this thread only).
    struct AsAnotherUser {
        bool changed = ::geteuid() == 0;
        AsAnotherUser() {
            if (changed) ::setfsuid(65534);
        }
        ~AsAnotherUser() {
            if (changed) ::setfsuid(0);
        }
    } asAnotherUser;
    ASSERT_FALSE(std::ofstream(dir / "probe")) << "the folder still takes new files";

    // A payload as long as the old one, then a shorter one: the old file's tail must not stay behind.
    const std::vector<std::uint8_t> shorter(40, 3);
    for (const std::vector<std::uint8_t>* bytes : {&second, &shorter}) {
        WriteFileAtomically(dir / "player.data", *bytes);
        std::ifstream in(dir / "player.data", std::ios::binary);
        EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), *bytes)
            << bytes->size() << " bytes over 155";
    }
    EXPECT_THROW(WriteFileAtomically(dir / "new.data", second), std::runtime_error);  // nothing to overwrite
}

TEST_F(PrefsSave, AReplaceThatFailsLeavesNoTemporaryFileBehind) {
    // The name is taken by a folder: the new bytes are written beside it, but cannot replace it.
    std::filesystem::create_directories(dir / "player.data" / "inside");
    const std::vector<std::uint8_t> bytes(155, 7);
    EXPECT_THROW(WriteFileAtomically(dir / "player.data", bytes), std::runtime_error);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"player.data"}) << "only what was there before";
    EXPECT_TRUE(std::filesystem::is_directory(dir / "player.data" / "inside"));
}
