// The designer's run tools on the program itself: a recorded run replays to
// the same report line for line, --level leaves the save alone, the report
// holds no secret, and outputs that cannot be written stop the run at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AssetTestFolder.h"
#include "app/Application.h"

namespace {
// Returns the program's exit code and, through `out`, its standard output followed by its error
// output, whatever order the two were printed in.
int RunProgram(std::vector<std::string> args, std::string* out = nullptr) {
    // The name goes in before the pointers are taken, because inserting into the vector can move
    // the strings they would point to.
    args.insert(args.begin(), "ballgame");
    std::vector<char*> argv;
    // These pointers lead into `args`, which is this function's own copy and must stay unchanged
    // until RunApplication returns.
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunApplication(static_cast<int>(argv.size()), argv.data());
    // Fetching the text also ends both captures, so the messages of later assertions reach the
    // console again.
    const std::string text = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    if (out) *out = text;
    return code;
}

// Reads in binary mode, so reports are compared byte for byte. A file that cannot be opened gives
// an empty string, which is why callers also check that there is content.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RunTools : ::testing::Test {
    AssetTestFolder folder;
    std::string assets = RepositoryAssets().string();
    std::string demo = (RepositoryAssets().parent_path() / "tools" / "replays" / "first-level.replay").string();

    /// A headless run in a fresh data folder `name`, with `extra` options.
    int Headless(const std::string& name, std::vector<std::string> extra, std::string* out = nullptr) {
        // An existing folder is kept with its contents. That lets a test put a file there
        // beforehand, or run twice under one name so that the second run finds the first one's
        // save.
        std::filesystem::create_directories(folder.Path() / name);
        // The seed is fixed, so two calls differ only in their folder and in `extra`.
        std::vector<std::string> args = {"--headless", "--assets", assets, "--data-dir", Path(name), "--seed", "7"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(args, out);
    }
    std::string Path(const std::string& relative) const { return (folder.Path() / relative).string(); }
};
}  // namespace

TEST_F(RunTools, ARecordedRunPlayedBackGivesTheSameReportLineForLine) {
    // Whatever moved the finger (a replay, the bot), its recording replays to the same run.
    const std::vector<std::pair<std::string, std::vector<std::string>>> sources = {
        {"replay", {"--replay", demo}},
        {"bot", {"--autoplay", "0.6"}},
    };
    // The recording and the playback use separate data folders, \"-a\" and \"-b\", so the second
    // run cannot pick up a save left by the first. The recording and the reports lie beside those
    // folders, where both runs can reach them.
    for (const auto& [name, source] : sources) {
        std::vector<std::string> first = {"--frames", "900", "--record", Path(name + ".replay"), "--report",
                                          Path(name + "-first.jsonl")};
        first.insert(first.end(), source.begin(), source.end());
        std::string out;
        ASSERT_EQ(Headless(name + "-a", first, &out), 0) << out;
        ASSERT_EQ(Headless(name + "-b",
                           {"--frames", "900", "--replay", Path(name + ".replay"), "--report",
                            Path(name + "-again.jsonl")},
                           &out),
                  0)
            << out;
        const std::string report = Read(Path(name + "-first.jsonl"));
        // Two runs in which nothing happened would also give equal reports, so the first must have
        // crossed at least one checkpoint.
        EXPECT_NE(report.find("\"event\":\"checkpoint\""), std::string::npos) << name << ": the run went nowhere";
        EXPECT_EQ(report, Read(Path(name + "-again.jsonl"))) << name;
    }
}

TEST_F(RunTools, LevelStartsThereAndWritesNoSaveUnlessTheRunGetsPastIt) {
    std::string out;
    ASSERT_EQ(Headless("stays", {"--level", "3", "--frames", "30"}, &out), 0) << out;
    EXPECT_NE(out.find("level 3, score"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "stays" / "player.data"));

    // Winning level 2 moves the run on to level 3, and that is the point at which a run begun with
    // --level does write a save. The frame count bounds the run if the bot never wins.
    ASSERT_EQ(Headless("advances", {"--level", "2", "--autoplay", "--until-won", "--frames", "3600"}, &out), 0)
        << out;
    EXPECT_NE(out.find("level 3, score"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "advances" / "player.data"));
    // The next run without --level resumes from that save.
    ASSERT_EQ(Headless("advances", {"--frames", "1"}, &out), 0) << out;
    EXPECT_NE(out.find("level 3, score"), std::string::npos) << out;
}

TEST_F(RunTools, TheReportNeverHoldsTheAdvertisingKey) {
    // The file goes into the folder that Headless uses as the data folder for \"keyed\", so it
    // must be written before the run starts.
    folder.Write("keyed/services.json", R"({"appLovinSdkKey": "KEY-THAT-MUST-NOT-LEAK-0123456789"})");
    std::string out;
    ASSERT_EQ(Headless("keyed", {"--autoplay", "--frames", "300", "--report", Path("keyed.jsonl"),
                                  "--report-every", "1"},
                       &out),
              0)
        << out;
    const std::string report = Read(Path("keyed.jsonl"));
    // An empty or missing report would pass the search below without proving anything.
    EXPECT_FALSE(report.empty());
    // Only the beginning of the key is searched for, so a report that held it cut short would fail
    // too.
    EXPECT_EQ(report.find("KEY-THAT-MUST-NOT-LEAK"), std::string::npos);
}

TEST_F(RunTools, BadOptionsAndUnwritableOutputsStopBeforeTheFirstFrameWithExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string named;  // in the message
    };
    const std::vector<Case> cases = {
        {{"--report", "/nonexistent-folder/run.jsonl"}, "/nonexistent-folder/run.jsonl"},
        {{"--record", "/nonexistent-folder/run.replay"}, "/nonexistent-folder/run.replay"},
        {{"--autoplay", "1.5"}, "--autoplay"},
        {{"--autoplay", "strong"}, "--autoplay"},
        {{"--level", "0"}, "--level"},
        {{"--report-every", "often"}, "--report-every"},
        {{"--autoplay", "--replay", "x.replay"}, "--replay"},
    };
    // Besides the exit code, each message must name the path or option at fault. In the last case
    // both options are well formed and only their combination is refused, with --replay as the one
    // named.
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(Headless("bad", c.args, &out), 2) << out;
        EXPECT_NE(out.find(c.named), std::string::npos) << out;
        // Nothing ran: no frame, so no pause and no save.
        EXPECT_EQ(out.find("ran "), std::string::npos) << out;
        // The cases share one data folder, so a save written by any of them would also fail the
        // ones after it.
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "bad" / "player.data"));
    }
}
