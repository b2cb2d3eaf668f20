// RunSummary: what one bot run at one level came to, read from its run report.
//
// A run starts on its level and ends at the first win (or when its frames
// run out); every entry into play is an attempt, ended by a win, a death or
// the end of the run.
#pragma once

#include <istream>
#include <string>
#include <string_view>

struct RunSummary {
    bool firstAttemptWon = false;
    float firstWinSeconds = 0.0f;  // seconds of play of that winning first attempt
    bool won = false;              // won at some attempt
    int attempts = 0;
    int deaths = 0;
    float playSeconds = 0.0f;   // all attempts
    float smokeSeconds = 0.0f;  // of which in smoke
    float fireSeconds = 0.0f;   // of which in fire
    int blocksBroken = 0;
};

/// Reads a run report (JSON Lines). On a line that is not a report object
/// returns false with "name:line: what is wrong" in `error`.
bool SummarizeRun(std::istream& report, std::string_view name, RunSummary& out, std::string& error);
