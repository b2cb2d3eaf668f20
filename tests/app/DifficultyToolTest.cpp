// The difficulty tool: its sums over run reports, the tool itself on two
// levels and two seeds, giving a well-formed table and a picture, and its
// built-in game playing the runs as the game program does, on data it checks once.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AssetTestFolder.h"
#include "DifficultyTable.h"
#include "RunSummary.h"

namespace {
// Checks the difficulty figures from two sides. SummarizeRun and SumUp are called directly on a
// hand-written report, and the tool itself is run as a shell command whose exit status, log and
// output files are then read back. Split cuts the CSV lines into cells, and Contents loads whole
// reports and logs for comparison. Each test writes into its own temporary folder, which goes away
// with the test.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not a failure.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(DifficultySums, AttemptsDeathsFeverTimeAndBreaksAreReadFromTheReport) {
    // A death in the first attempt (2 s of smoke, 1 of fire), a win in the second after 5 s; the next level is not counted.
    std::stringstream report(
        R"({"frame":0,"t":0,"event":"game_state","state":"playing"}
{"frame":60,"t":1,"event":"ball_state","state":"smoke"}
{"frame":180,"t":3,"event":"ball_state","state":"fire"}
{"frame":210,"t":3.5,"event":"broken","kind":"neutral","section":0,"cell":[1,2]}
{"frame":240,"t":4,"event":"ball_state","state":"initial"}
{"frame":300,"t":5,"event":"ball_state","state":"dead"}
{"frame":300,"t":5,"event":"dead","level":4,"seconds":5,"killer":"death block","section":1,"cell":[0,3]}
{"frame":400,"t":6,"event":"game_state","state":"playing"}
{"frame":500,"t":8,"event":"broken","kind":"neutral","section":0,"cell":[1,2]}
{"frame":700,"t":11,"event":"won","level":4,"score":9,"record":9,"seconds":5}
{"frame":800,"t":12,"event":"game_state","state":"playing"}
{"frame":900,"t":13,"event":"dead","level":5,"seconds":1,"killer":"unknown"}
)");
    RunSummary run;
    std::string error;
    ASSERT_TRUE(SummarizeRun(report, "run.jsonl", run, error)) << error;
    // The report enters play three times, but the third entry follows the win at t 11, so it adds
    // no attempt, and the death at t 13 adds no death.
    EXPECT_EQ(run.attempts, 2);
    EXPECT_EQ(run.deaths, 1);
    EXPECT_FALSE(run.firstAttemptWon);
    EXPECT_TRUE(run.won);
    // Play runs from t 0 to 5 and from 6 to 11. The second between the death and the new attempt
    // is left out, so the sum is 10, not 11.
    EXPECT_FLOAT_EQ(run.playSeconds, 5.0f + 5.0f);
    // Each fever lasts until the next ball state: smoke from t 1 to 3, fire from 3 to 4.
    EXPECT_FLOAT_EQ(run.smokeSeconds, 2.0f);
    EXPECT_FLOAT_EQ(run.fireSeconds, 1.0f);
    // The same cell is broken at t 3.5 and again at t 8, in different attempts, and both count.
    EXPECT_EQ(run.blocksBroken, 2);

    RunSummary quick;
    quick.firstAttemptWon = quick.won = true;
    quick.firstWinSeconds = quick.playSeconds = 4.0f;
    quick.attempts = 1;
    RunSummary slow = quick;
    slow.firstWinSeconds = slow.playSeconds = 8.0f;
    // Three runs go in. Two of them won at the first attempt, so the win rate is 2/3 although the
    // run read above also won later. The median is taken from 4 and 8, giving 6; that later win
    // after 5 s would have made it 5. One death over 2 + 1 + 1 attempts gives 1/4, and 2 s of
    // smoke over 10 + 4 + 8 s of play gives 2/22.
    const DifficultyRow row = SumUp(1.0f, 4, {run, quick, slow});
    EXPECT_FLOAT_EQ(row.winRate, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(row.medianSecondsToWin, 6.0f);
    EXPECT_FLOAT_EQ(row.deathsPerAttempt, 1.0f / 4.0f);
    EXPECT_FLOAT_EQ(row.smokeShare, 2.0f / 22.0f);

    std::stringstream broken("{\"frame\":0,\"t\":0,\"event\":\"game_state\"}\nnot json\n");
    EXPECT_FALSE(SummarizeRun(broken, "bad.jsonl", run, error));
    EXPECT_EQ(error, "bad.jsonl:2: not a run report line");
}

TEST(DifficultyTool, TwoLevelsTwoSeedsGiveAWellFormedTableAndAPicture) {
    AssetTestFolder out;
    // The quotes keep a path with spaces in one piece for the shell, and the tool's output and
    // errors both go to the log.
    const std::string command = std::string("'") + DIFFICULTY_PROGRAM + "' --game '" + BALLGAME_PROGRAM +
                                "' --assets '" + RepositoryAssets().string() + "' --levels 2 --seeds 2 --seconds 40" +
                                " --out '" + out.Path().string() + "' > '" + (out.Path() / "tool.log").string() +
                                "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream csv(out.Path() / "difficulty.csv");
    std::string line;
    ASSERT_TRUE(std::getline(csv, line));
    const std::vector<std::string> header = Split(line, ',');
    // Stops the test here on a wrong width, because header[3] is indexed below.
    ASSERT_EQ(header.size(), 9u) << line;
    EXPECT_EQ(header[0], "strength");
    EXPECT_EQ(header[3], "win_rate");
    int rows = 0;
    while (std::getline(csv, line)) {
        const std::vector<std::string> cells = Split(line, ',');
        ASSERT_EQ(cells.size(), header.size()) << line;
        EXPECT_EQ(cells[2], "2") << line;  // two runs each
        const float winRate = std::stof(cells[3]);
        EXPECT_TRUE(winRate >= 0.0f && winRate <= 1.0f) << line;
        ++rows;
    }
    // No --strengths is passed, so the two strengths are the tool's own default.
    EXPECT_EQ(rows, 4);  // two strengths x two levels

    std::ifstream md(out.Path() / "difficulty.md");
    std::vector<std::string> table;
    while (std::getline(md, line)) table.push_back(line);
    // The table has one line per level, whereas the CSV has one per strength and level.
    ASSERT_EQ(table.size(), 4u);  // header, rule, levels 1 and 2
    EXPECT_EQ(table[0].rfind("| level |", 0), 0u);
    EXPECT_EQ(table[2].rfind("| 1 |", 0), 0u);
    EXPECT_EQ(table[3].rfind("| 2 |", 0), 0u);

    std::ifstream png(out.Path() / "difficulty.png", std::ios::binary);
    // Zero-filled, so a missing or short file fails the comparison below instead of comparing
    // indeterminate bytes.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_GT(std::filesystem::file_size(out.Path() / "difficulty.png"), 2000u);
}

TEST(DifficultyTool, TheGameBuiltIntoTheToolPlaysEveryRunAsTheProgramDoes) {
    // Runs forked from the tool must be the very runs the game program plays: the same report, line for line.
    AssetTestFolder out;
    // The log sits beside the output folder, not in it, because the shell opens it before the tool
    // has had a chance to make that folder.
    auto tool = [&](const std::string& name, const std::string& game) {
        const std::filesystem::path dir = out.Path() / name;
        const std::string command = std::string("'") + DIFFICULTY_PROGRAM + "'" + game + " --assets '" +
                                    RepositoryAssets().string() + "' --levels 1 --seeds 2 --strengths 0.5 --seconds 20" +
                                    " --out '" + dir.string() + "' > '" + (out.Path() / (name + ".log")).string() +
                                    "' 2>&1";
        // An ASSERT would not compile in a lambda that returns a value, so a failed run is
        // reported and the test goes on.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return dir;
    };
    const std::filesystem::path program = tool("program", std::string(" --game '") + BALLGAME_PROGRAM + "'");
    const std::filesystem::path builtIn = tool("built-in", "");
    for (const char* run : {"s0.50-level01-seed01", "s0.50-level01-seed02"}) {
        const std::string report = Contents(program / "runs" / run / "report.jsonl");
        // Two missing reports would both read as empty and compare equal; the size check rules
        // that out.
        EXPECT_GT(report.size(), 100u) << run;
        EXPECT_EQ(Contents(builtIn / "runs" / run / "report.jsonl"), report) << run;
    }
    EXPECT_EQ(Contents(builtIn / "difficulty.csv"), Contents(program / "difficulty.csv"));
}

TEST(DifficultyTool, BadDesignerDataStopsItBeforeAnyRunNamingTheFile) {
    // The built-in game's data is read once, before the runs: a problem there is told once, not once a run.
    AssetTestFolder out;
    const std::filesystem::path assets = out.CopyShippedAssets();
    // Replaces the file in the copy with an object that is never closed, so it cannot parse.
    out.Write("assets/tuning.json", "{ \"ball\": ");
    const std::filesystem::path log = out.Path() / "tool.log";
    const std::string command = std::string("'") + DIFFICULTY_PROGRAM + "' --assets '" + assets.string() +
                                "' --levels 2 --seeds 2 --out '" + (out.Path() / "curve").string() + "' > '" +
                                log.string() + "' 2>&1";
    // This is a wait status, not the exit code, so it is unpacked with the macros below.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string text = Contents(log);
    EXPECT_NE(text.find("tuning.json"), std::string::npos) << text;
    EXPECT_NE(text.find("no run was started"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(out.Path() / "curve" / "runs"));
}
