// CommandLine: the program's options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    static constexpr long long MAX_FRAMES = 1'000'000'000;  // over six months at 60 frames a second

    bool headless = false;        // --headless: no window, no GL, no sound device
    bool checkAssets = false;     // --check-assets: load and check the data, then exit
    bool help = false;
    bool version = false;         // --version: print the version, then exit
    bool soundReport = false;     // --sound-report: measure every sound and the worst stacks, then exit
    std::string writeIcons;       // --write-icons DIR: paint the desktop icons into DIR/hicolor, then exit
    std::optional<std::uint64_t> seed;  // --seed N: the shared generator's seed
    std::string dataDir;          // --data-dir DIR: the persistent data folder
    std::string assetsDir;        // --assets DIR: the designer data folder
    std::string replay;           // --replay FILE: touches from a recorded file
    long frames = -1;             // --frames N: stop after N frames (headless default: 600)
    std::vector<long> captures;   // --capture F,F,...: save the picture of these frames as PNG files
    std::string captureDir;       // --capture-dir DIR: where those go (default: the data folder)
    std::string report;           // --report FILE: the run as JSON Lines ("-": standard output)
    long reportEvery = 0;         // --report-every N: sample the ball every N frames (0: never)
    std::string record;           // --record FILE: write the session's touches as a replay
    bool autoplay = false;        // --autoplay [STRENGTH]: the bot plays
    float autoplayStrength = 1.0f;  // 0..1
    int startLevel = 0;           // --level N: start on level N (0: the save's level)
    bool untilWon = false;        // --until-won: stop once a level is won
    int refresh = 60;             // --refresh HZ: fixed frames of 1/HZ seconds, a display at HZ frames a second
    std::vector<long> frameReports;  // --frame-report F,F,...: log the cost of the frames up to each of these
    // Designer tools
    std::string editSection;      // --edit-section FILE: the section editor on a grid file
    std::string sectionName;      // --section NAME: which section of that file (default: its first)
    long previewLevel = 0;        // --preview LEVEL: draw that level as one picture (0: no preview)
    bool previewSections = false; // --preview-sections: a contact sheet of every shipped section
    std::string out;              // --out FILE.png: where a preview goes
    bool dev = false;             // --dev: live tuning reload and the developer overlays

    /// Parses argv; on a bad option returns false with the reason in `error`.
    static bool Parse(int argc, char** argv, CommandLine& out, std::string& error);
    static const char* Usage();
};
