// The program itself, headless: the demo replay wins the first level and the
// progress survives into the next run; bad input stops it with exit code 2.
#include <gtest/gtest.h>

#include "app/ProgramRun.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AssetTestFolder.h"
#include "ProgramRun.h"
#include "app/Application.h"
#include "flow/GameManager.h"
#include "support/PlayfieldRig.h"

namespace {
// GoogleTest builds this fixture anew for each test, so no test finds another's saved progress in
// `data`. Assets and replay come from the repository, with `tools` looked up beside the assets
// folder.
struct ApplicationRun : ::testing::Test {
    AssetTestFolder data;
    std::string assets = RepositoryAssets().string();
    std::string replay = (RepositoryAssets().parent_path() / "tools" / "replays" / "first-level.replay").string();
};

TEST_F(ApplicationRun, TheDemoReplayWinsTheFirstLevelAndTheNextRunStartsOnLevelTwo) {
    std::string out;
    // The data folder starts without a save. `out` holds what the program printed and is streamed
    // so that a failed run shows it.
    ASSERT_EQ(RunProgram({"--headless", "--assets", assets, "--data-dir", data.Path().string(), "--seed", "3", "--replay",
                   replay, "--frames", "600"},
                  &out),
              0)
        << out;
    EXPECT_NE(out.find("level 2, score"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "player.data"));

    // The same data folder is used again, but without a replay and for only five frames. Level 2
    // must therefore come from the `player.data` that the first run left behind.
    ASSERT_EQ(RunProgram({"--headless", "--assets", assets, "--data-dir", data.Path().string(), "--frames", "5"}, &out), 0);
    EXPECT_NE(out.find("level 2, score"), std::string::npos) << out;
}

TEST_F(ApplicationRun, BadInputStopsBeforeTheFirstFrameWithExitCodeTwo) {
    // The second line breaks off after one number, which is why the message must point to
    // `bad.replay:2`.
    data.Write("bad.replay", "screen 540 960\n1 began 270\n");
    // A lone brace is unfinished JSON. This `levels` folder serves as the assets folder of the
    // second run below.
    data.Write("levels/levels.json", "{");
    std::string out;
    EXPECT_EQ(RunProgram({"--headless", "--assets", assets, "--data-dir", data.Path().string(), "--replay",
                   (data.Path() / "bad.replay").string()},
                  &out),
              2);
    EXPECT_NE(out.find("bad.replay:2"), std::string::npos) << out;
    EXPECT_EQ(RunProgram({"--headless", "--assets", (data.Path() / "levels").string(), "--data-dir", data.Path().string()},
                  &out),
              2);
    EXPECT_NE(out.find("levels.json"), std::string::npos) << out;
    EXPECT_EQ(RunProgram({"--frames", "many"}, &out), 2);
    EXPECT_NE(out.find("--frames needs a whole number"), std::string::npos) << out;
}
}  // namespace
