// The program against input a hostile or careless user gives it: each is refused before the
// first frame with a clear message and exit code 2, or played through without a fault, and a
// save that fails at quit is said and fails the exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "AssetTestFolder.h"
#include "ProgramRun.h"
#include "platform/serialization/NrbfStream.h"
#include "progress/PlayerData.h"

namespace {
struct BadInputRun : ::testing::Test {
    AssetTestFolder data;
    std::string assets = RepositoryAssets().string();
    std::string replay = (RepositoryAssets().parent_path() / "tools" / "replays" / "first-level.replay").string();

    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> args{"--headless", "--assets", assets, "--data-dir", data.Path().string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    void WriteSave(const PlayerData& progress) const {
        const std::vector<std::uint8_t> bytes = WriteNrbf(progress.ToBinaryObject());
        std::ofstream(data.Path() / "player.data", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

/// Sets or clears an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};
}  // namespace

TEST_F(BadInputRun, ACaptureFolderThatCannotTakePicturesStopsBeforeTheFirstFrame) {
    data.Write("shots.png", "a file");
    struct Case {
        std::string folder;
        std::string message;
    };
    const std::string file = (data.Path() / "shots.png").string();
    const Case cases[] = {
        {file, "--capture-dir " + file + " is a file, not a folder; nothing was started"},
        {file + "/inside", "--capture-dir " + file + "/inside " + file + " is a file, not a folder"},
        {"/proc/ballgame-shots", "--capture-dir /proc/ballgame-shots cannot be made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string out;
        EXPECT_EQ(RunProgram(Headless({"--frames", "3", "--capture", "1", "--capture-dir", c.folder}), &out), 2);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(out.find("ran "), std::string::npos) << "a frame ran: " << out;
    }
}

TEST_F(BadInputRun, ADataFolderThatIsAFileStopsBeforeTheFirstFrame) {
    data.Write("progress", "a file");
    const std::string file = (data.Path() / "progress").string();
    std::string out;
    EXPECT_EQ(RunProgram({"--headless", "--assets", assets, "--data-dir", file + "/game", "--frames", "3"}, &out), 2);
    EXPECT_NE(out.find("--data-dir " + file + "/game " + file + " is a file, not a folder; nothing was started"),
              std::string::npos)
        << out;
}

TEST_F(BadInputRun, AFolderNamedLikeASoundRecipeIsNamedByTheGameAndByTheCheck) {
    AssetTestFolder copy;
    std::filesystem::copy(assets, copy.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(copy.Path() / "sounds" / "x.json");
    const std::string message = "sounds/x.json: /: is a folder, not a sound recipe file";
    std::string out;
    EXPECT_EQ(RunProgram({"--headless", "--assets", copy.Path().string(), "--data-dir", data.Path().string()}, &out), 2);
    EXPECT_NE(out.find(message), std::string::npos) << out;
    EXPECT_EQ(RunProgram({"--check-assets", "--assets", copy.Path().string()}, &out), 2);
    EXPECT_NE(out.find(message), std::string::npos) << out;
    EXPECT_EQ(out.find("the check stopped"), std::string::npos) << out;
}

TEST_F(BadInputRun, AReplayFrameBeyondAnyRunIsRefusedWithItsLine) {
    // Its last frame plus the frames run after it once overflowed, and the summary counted backwards.
    data.Write("far.replay", "screen 540 960\n9223372036854775807 began 270 300\n");
    std::string out;
    EXPECT_EQ(RunProgram(Headless({"--replay", (data.Path() / "far.replay").string()}), &out), 2);
    EXPECT_NE(out.find("far.replay:2: frame '9223372036854775807' is not a whole number from 1 to 10000000"),
              std::string::npos)
        << out;
    EXPECT_EQ(RunProgram(Headless({"--frames", "9223372036854775807"}), &out), 2);
    EXPECT_NE(out.find("--frames needs a whole number from 0 to 1000000000"), std::string::npos) << out;
}

TEST_F(BadInputRun, AWindowWithNoDisplayIsRefusedUnlessOffscreenOrHeadlessWasAsked) {
    // SDL would fall back to a driver that shows nothing, and a replay with no --frames would never end.
    const ScopedEnvironment display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    std::string out;
    EXPECT_EQ(RunProgram({"--assets", assets, "--data-dir", data.Path().string(), "--replay", replay}, &out), 2);
    EXPECT_NE(out.find("cannot show a window: no display was found"), std::string::npos) << out;
    EXPECT_NE(out.find("run with --headless or SDL_VIDEODRIVER=offscreen"), std::string::npos) << out;
}

TEST_F(BadInputRun, TheHighestLevelAnySaveCanHoldPlaysWithoutAnOverflow) {
    // The sanitizers stop the run at the first overflow (the next-level badge once overflowed).
    const int highest = std::numeric_limits<int>::max();
    WriteSave(PlayerData{highest, highest - 1, highest});
    std::string out;
    ASSERT_EQ(RunProgram(Headless({"--seed", "3", "--replay", replay, "--frames", "600"}), &out), 0) << out;
    // Whether the run dies or not, the level and the record stay at the top.
    EXPECT_NE(out.find("frames; level 2147483647, score "), std::string::npos) << out;
    EXPECT_NE(out.find(", record 2147483647"), std::string::npos) << out;
}

TEST_F(BadInputRun, ASaveThatFailsAtQuitIsSaidAndFailsTheExitStatus) {
    WriteSave(PlayerData{1, 40, 60});
    std::filesystem::create_directory(data.Path() / "player.data.tmp");  // no new save can be written
    std::string out;
    // A quit with nothing new to save writes nothing, so it cannot fail.
    EXPECT_EQ(RunProgram(Headless({"--frames", "5"}), &out), 0) << out;
    EXPECT_NE(out.find("ran 5 frames; level 1, score 40, record 60"), std::string::npos) << out;

    // Level 1 won: that progress cannot be saved.
    const std::vector<std::string> win = Headless({"--seed", "7", "--replay", replay, "--until-won", "--frames", "600"});
    EXPECT_EQ(RunProgram(win, &out), 1);
    EXPECT_NE(out.find("NOT SAVED: the progress (level 2, score 44, record 60) could not be saved"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("frames; level"), std::string::npos) << "the unsaved values were printed as saved: " << out;

    std::filesystem::remove(data.Path() / "player.data.tmp");
    EXPECT_EQ(RunProgram(win, &out), 0) << out;
    EXPECT_NE(out.find("frames; level 2, score 44, record 60"), std::string::npos) << out;
}
