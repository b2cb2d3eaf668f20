// SoundReport: every sound recipe rendered offline and measured, the worst
// stacks of sounds the game can produce mixed and measured, and the mix rules
// checked: `ballgame --sound-report` (or tools/sound-report) prints it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/audio/SoundMeasures.h"

struct SoundReport {
    struct Clip {
        std::string name;
        SoundMeasures measures;
    };
    /// Sounds played together by one game moment, mixed as the device mixes them.
    struct Stack {
        std::string name;
        std::string what;  // the moment, in a player's words
        float peakDb = 0;  // loudest sample of the mix, dBFS
    };
    struct Rule {
        std::string rule;
        std::string measured;
        bool holds = false;
    };

    std::vector<Clip> clips;  // every recipe, in name order
    std::vector<Stack> stacks;
    std::vector<Rule> rules;
    int notesRinging = 0;  // notes heard at once, at the bottom of the scale at the block-hit pace

    const Clip* Find(const std::string& name) const;
    bool AllRulesHold() const;
};

/// Renders and measures the recipes in `assetsDir`/sounds with the pace of
/// the block-hit throttle and the note scale from the tuning. False with the
/// problems in `error` when the data cannot be loaded.
bool BuildSoundReport(const std::filesystem::path& assetsDir, SoundReport& out, std::string& error);

/// The report as Markdown tables.
void PrintSoundReport(const SoundReport& report, std::ostream& out);

/// `ballgame --sound-report`: prints the report; 0 when every mix rule holds,
/// 1 when one does not, 2 when the data cannot be loaded.
int RunSoundReport(const std::filesystem::path& assetsDir, std::ostream& out, std::ostream& errors);
