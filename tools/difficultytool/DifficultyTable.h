// DifficultyTable: the runs of each (strength, level) summed up into one row,
// and the rows written as CSV and as a Markdown table.
#pragma once

#include <ostream>
#include <vector>

#include "RunSummary.h"

struct DifficultyRow {
    float strength = 0.0f;
    int level = 0;
    int runs = 0;
    float winRate = 0.0f;           // share of runs won on the first attempt
    float medianSecondsToWin = -1;  // of those first-attempt wins; < 0 when there were none
    float deathsPerAttempt = 0.0f;
    float smokeShare = 0.0f;        // of the time in play
    float fireShare = 0.0f;
    float blocksPerAttempt = 0.0f;
};

DifficultyRow SumUp(float strength, int level, const std::vector<RunSummary>& runs);

void WriteCsv(std::ostream& out, const std::vector<DifficultyRow>& rows);
/// One line per level, the strengths side by side.
void WriteMarkdown(std::ostream& out, const std::vector<DifficultyRow>& rows);
