// The demo replay at the refresh rates of common displays: the same game
// time to win level 1, within one physics step, as at 60 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "AssetTestFolder.h"
#include "ProgramRun.h"
#include "support/RepositoryAssets.h"

namespace {
/// Seconds of game time the replay takes to win at `hz`, from the frames run.
double SecondsToWin(int hz, const std::filesystem::path& dataDir) {
    std::string out;
    const int code = RunProgram({"--headless", "--seed", "1", "--assets", RepositoryAssets().string(), "--data-dir",
                                 (dataDir / std::to_string(hz)).string(), "--replay",
                                 (RepositoryAssets().parent_path() / "tools" / "replays" / "first-level.replay").string(), "--until-won",
                                 "--refresh", std::to_string(hz)},
                                &out);
    EXPECT_EQ(code, 0) << out;
    std::smatch found;
    if (!std::regex_search(out, found, std::regex("ran ([0-9]+) frames; level 2,"))) {
        ADD_FAILURE() << hz << " Hz: level 1 was not won\n" << out;
        return -1.0;
    }
    return std::stod(found[1].str()) / hz;
}
}  // namespace

TEST(RefreshRateRun, TheDemoReplayWinsInTheSameGameTimeAtEveryRefreshRate) {
    AssetTestFolder folder;
    const double atSixty = SecondsToWin(60, folder.Path());
    for (const int hz : {30, 90, 120, 144})
        EXPECT_NEAR(SecondsToWin(hz, folder.Path()), atSixty, 1.0 / 60.0 + 1e-6) << hz << " Hz";
}
