// DifficultyTable: sums and the two text forms.
#include "DifficultyTable.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {
// Reduces the runs of one strength and level to averages and shares, then prints such rows as CSV
// or as a Markdown table. SumUp fills a row, and both writers format its numbers through the same
// two helpers, so a negative median, which marks a row without first-attempt wins, comes out as an
// empty cell in either form.
std::string Fixed(float value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}
std::string Seconds(float value) { return value < 0.0f ? "" : Fixed(value, 1); }
}  // namespace

// An empty `runs` is allowed: each division below is guarded, so the row keeps its defaults.
DifficultyRow SumUp(float strength, int level, const std::vector<RunSummary>& runs) {
    DifficultyRow row;
    row.strength = strength;
    row.level = level;
    row.runs = static_cast<int>(runs.size());
    std::vector<float> wins;
    int attempts = 0, deaths = 0, broken = 0;
    float play = 0.0f, smoke = 0.0f, fire = 0.0f;
    for (const RunSummary& r : runs) {
        // Only first-attempt wins count, for the win rate as well as the median; a win on a later
        // attempt adds just its attempts, deaths and times.
        if (r.firstAttemptWon) wins.push_back(r.firstWinSeconds);
        attempts += r.attempts;
        deaths += r.deaths;
        broken += r.blocksBroken;
        play += r.playSeconds;
        smoke += r.smokeSeconds;
        fire += r.fireSeconds;
    }
    if (row.runs > 0) row.winRate = static_cast<float>(wins.size()) / static_cast<float>(row.runs);
    if (!wins.empty()) {
        std::sort(wins.begin(), wins.end());
        const std::size_t n = wins.size();
        // Needs the sorted order: 12, 20, 31 gives wins[1] = 20, while 12, 20, 31, 40 gives the
        // mean of wins[1] and wins[2], 25.5.
        row.medianSecondsToWin = n % 2 ? wins[n / 2] : 0.5f * (wins[n / 2 - 1] + wins[n / 2]);
    }
    if (attempts > 0) {
        // Totals are divided, not per-run ratios averaged: runs with 0 deaths in 1 attempt and 3
        // deaths in 3 attempts give 3 / 4 = 0.75, not 0.5.
        row.deathsPerAttempt = static_cast<float>(deaths) / static_cast<float>(attempts);
        row.blocksPerAttempt = static_cast<float>(broken) / static_cast<float>(attempts);
    }
    if (play > 0.0f) {
        row.smokeShare = smoke / play;
        row.fireShare = fire / play;
    }
    return row;
}

void WriteCsv(std::ostream& out, const std::vector<DifficultyRow>& rows) {
    // The column order here must match the order of the values written in the loop.
    out << "strength,level,runs,win_rate,median_seconds_to_win,deaths_per_attempt,smoke_share,fire_share,"
           "blocks_broken_per_attempt\n";
    for (const DifficultyRow& r : rows) {
        out << Fixed(r.strength, 2) << ',' << r.level << ',' << r.runs << ',' << Fixed(r.winRate, 3) << ','
            << Seconds(r.medianSecondsToWin) << ',' << Fixed(r.deathsPerAttempt, 3) << ',' << Fixed(r.smokeShare, 3)
            << ',' << Fixed(r.fireShare, 3) << ',' << Fixed(r.blocksPerAttempt, 1) << '\n';
    }
}

void WriteMarkdown(std::ostream& out, const std::vector<DifficultyRow>& rows) {
    std::set<float> strengths;
    // Points into `rows`, which outlives this map; the ordered containers sort levels downwards
    // and strengths across, whatever order the rows come in.
    std::map<int, std::map<float, const DifficultyRow*>> byLevel;
    for (const DifficultyRow& r : rows) {
        strengths.insert(r.strength);
        byLevel[r.level][r.strength] = &r;
    }
    out << "| level |";
    for (float s : strengths)
        out << " win " << Fixed(s, 2) << " | median s " << Fixed(s, 2) << " | deaths/attempt " << Fixed(s, 2)
            << " | smoke " << Fixed(s, 2) << " | fire " << Fixed(s, 2) << " | broken " << Fixed(s, 2) << " |";
    out << "\n|---:|";
    for (std::size_t i = 0; i < strengths.size(); ++i) out << "---:|---:|---:|---:|---:|---:|";
    out << '\n';
    for (const auto& [level, cells] : byLevel) {
        out << "| " << level << " |";
        for (float s : strengths) {
            const auto found = cells.find(s);
            if (found == cells.end()) {
                // Six bars close the six columns of a missing strength, so later strengths stay
                // under their own headings.
                out << " | | | | | |";
                continue;
            }
            const DifficultyRow& r = *found->second;
            out << ' ' << Fixed(r.winRate, 2) << " | " << Seconds(r.medianSecondsToWin) << " | "
                << Fixed(r.deathsPerAttempt, 2) << " | " << Fixed(r.smokeShare, 2) << " | " << Fixed(r.fireShare, 2)
                << " | " << Fixed(r.blocksPerAttempt, 1) << " |";
        }
        out << '\n';
    }
}
