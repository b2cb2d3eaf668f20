/*
 * Turns the program's arguments into the fields of a CommandLine in one pass from left to right.
 * Options that keep their word as given are found in a table of member pointers; the others go
 * through a chain of comparisons, most numbers being read and range-checked by a shared helper.
 * The first problem ends the pass with a message in `error`, and a check on options that exclude
 * each other follows the loop.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace {
// Accepts the text only when it is a number to its last character: "12x" stops at the x and fails,
// as do an empty text, a leading space or plus sign, and a value too large for the type. A minus
// sign is accepted, so callers check the range themselves.
bool ParseNumber(const char* text, long long& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

/// The options that keep the word after them as given.
constexpr std::pair<std::string_view, std::string CommandLine::*> TEXT_OPTIONS[] = {
    {"--write-icons", &CommandLine::writeIcons},   {"--capture-dir", &CommandLine::captureDir},
    {"--data-dir", &CommandLine::dataDir},         {"--assets", &CommandLine::assetsDir},
    {"--replay", &CommandLine::replay},            {"--edit-section", &CommandLine::editSection},
    {"--section", &CommandLine::sectionName},      {"--out", &CommandLine::out},
};

// Returns which field the option fills, or null when the name is not in the table, so a further
// option of this kind needs only a row there and its line in Usage.
std::string CommandLine::* TextOption(std::string_view name) {
    for (const auto& [option, member] : TEXT_OPTIONS)
        if (option == name) return member;
    return nullptr;
}
}  // namespace

// Written by hand, apart from the parser: an option added to Parse has to be described here as
// well. RunApplication prints it for --help and after a parse error.
const char* CommandLine::Usage() {
    return "usage: ballgame [options]\n"
           "  --headless        run without a window, drawing or sound\n"
           "  --check-assets    load and check the designer data, then exit\n"
           "  --seed N          seed the random generator (same seed and input: same game)\n"
           "  --data-dir DIR    where the save file and preferences live\n"
           "  --assets DIR      where the designer data lives (default: found beside the program)\n"
           "  --replay FILE     play the touches recorded in FILE\n"
           "  --frames N        stop after N frames\n"
           "  --capture F,F,... save the pictures of these frames as PNG files (runs offscreen\n"
           "                    with fixed frames when SDL_VIDEODRIVER=offscreen)\n"
           "  --capture-dir DIR where captured pictures go (default: the data folder)\n"
           "  --report FILE     write the run as JSON Lines (- for standard output)\n"
           "  --report-every N  also sample the ball every N frames in the report\n"
           "  --record FILE     record the session's touches as a replay\n"
           "  --autoplay [S]    let the bot play, at strength S from 0 to 1 (default 1)\n"
           "  --level N         start on level N; no save is written unless the run gets past it,\n"
           "                    and a higher saved level or record is never lowered\n"
           "  --until-won       stop as soon as a level is won (with fixed frames)\n"
           "  --refresh HZ      fixed frames of 1/HZ seconds, as on a display at HZ frames a second\n"
           "                    (headless or offscreen; default 60)\n"
           "  --frame-report F,F,...  at these frames, log draw calls, processor time per frame\n"
           "                    and resident memory (fixed frames: headless or offscreen)\n"
           "  --edit-section FILE  edit a section grid file (--section NAME picks one of its sections)\n"
           "  --preview LEVEL   draw the level built for LEVEL (with --seed S) into --out FILE.png\n"
           "  --preview-sections  draw every shipped section with its pool and name into --out FILE.png\n"
           "  --dev             watch the designer data and apply changes live; overlays on (F2 toggles)\n"
           "  --write-icons DIR paint the desktop icons into DIR/hicolor/NxN/apps, then exit\n"
           "  --sound-report    measure every sound clip and the loudest stacks the game plays, then exit\n"
           "  --version         print the version, then exit\n"
           "  --help            show this text\n";
}

// Options not given leave their fields untouched, and a repeated one overwrites the earlier value,
// except that frame lists grow. After a false return `out` may be partly filled, so the caller
// should use only `error`.
bool CommandLine::Parse(int argc, char** argv, CommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            // Moves the loop's own index, so the word taken is not read again as an option. It is
            // taken whatever it looks like: after --replay, even "--headless" becomes the file
            // name.
            return argv[++i];
        };
        // The value after `arg` as a whole number from `low` to `high`; else false, naming what was `wanted`.
        auto number = [&](long long low, long long high, const char* wanted, long long& n) {
            const char* v = value(arg.c_str());
            if (!v) return false;
            // The parse is tested first, so the range is compared only with a number really read
            // from this word.
            if (!ParseNumber(v, n) || n < low || n > high) {
                error = arg + " needs " + wanted + ", not \"" + std::string(v) + "\"";
                return false;
            }
            return true;
        };
        long long n = 0;
        // The table is asked before the chain below, so a name listed there never reaches the
        // comparisons.
        if (std::string CommandLine::* text = TextOption(arg)) {
            const char* v = value(arg.c_str());
            if (!v) return false;
            out.*text = v;
            continue;
        }
        if (arg == "--headless") out.headless = true;
        else if (arg == "--check-assets") out.checkAssets = true;
        else if (arg == "--help" || arg == "-h") out.help = true;
        else if (arg == "--version") out.version = true;
        else if (arg == "--sound-report") out.soundReport = true;
        else if (arg == "--seed") {
            // The lower bound of 0 keeps the cast to unsigned from wrapping a negative seed into a
            // huge one.
            if (!number(0, std::numeric_limits<long long>::max(), "a whole number >= 0", n)) return false;
            out.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--frames") {
            static const std::string wanted = "a whole number from 0 to " + std::to_string(MAX_FRAMES);
            // 0 is a limit of its own: RunFixedFrames takes a count from 0 up as given and then
            // runs no frame.
            if (!number(0, MAX_FRAMES, wanted.c_str(), n)) return false;
            out.frames = static_cast<long>(n);
        } else if (arg == "--refresh") {
            // RunFixedFrames divides by this rate, so 0 must not get through.
            if (!number(1, 1000, "a whole number of frames a second from 1 to 1000", n)) return false;
            out.refresh = static_cast<int>(n);
        } else if (arg == "--capture" || arg == "--frame-report") {
            const char* v = value(arg.c_str());
            if (!v) return false;
            std::vector<long>& into = arg == "--capture" ? out.captures : out.frameReports;
            std::string list = v;
            std::size_t start = 0;
            // The test is <= so that an empty last item is still looked at: "5," has size 2, the
            // second round starts at 2, finds an empty item and is refused. For "3,7" the start
            // goes 0, 2, 4 and the loop ends.
            while (start <= list.size()) {
                // Without a further comma, find gives npos, the largest value, and min turns it
                // into the end of the list.
                const std::size_t comma = std::min(list.find(',', start), list.size());
                const std::string item = list.substr(start, comma - start);
                if (!ParseNumber(item.c_str(), n) || n < 1 || n > MAX_FRAMES) {
                    error = arg + " needs frame numbers from 1 to " + std::to_string(MAX_FRAMES) +
                            " separated by commas, not \"" + list + "\"";
                    return false;
                }
                // Order and duplicates are kept; RunFixedFrames only searches the list for the
                // current frame.
                into.push_back(static_cast<long>(n));
                start = comma + 1;
            }
        } else if (arg == "--report" || arg == "--record") {
            const char* v = value(arg.c_str());
            if (!v) return false;
            // An empty name would read as "not asked for" in RunApplication, which tests these
            // fields for emptiness, so it is refused here.
            if (*v == '\0') {
                error = arg + " needs a file name";
                return false;
            }
            (arg == "--report" ? out.report : out.record) = v;
        } else if (arg == "--report-every" || arg == "--level") {
            // Starting at 1 keeps a given level apart from none, as RunApplication tests
            // startLevel > 0.
            if (!number(1, 1000000, "a whole number from 1 to 1000000", n)) return false;
            if (arg == "--level") out.startLevel = static_cast<int>(n);
            else out.reportEvery = static_cast<long>(n);
        } else if (arg == "--autoplay") {
            out.autoplay = true;
            // The strength is optional: a following word that is not an option must be one.
            if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) {
                // A word starting with two dashes is left for the next round, so "--autoplay
                // --headless" sets both options. A single dash does not count: "-0.5" is read as a
                // strength and refused by the range.
                const std::string v = argv[++i];
                float strength = -1.0f;
                const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), strength);
                // Written as a negated range so that "nan", which from_chars can read, is refused
                // too: each comparison with it is false.
                if (ec != std::errc() || ptr != v.data() + v.size() || !(strength >= 0.0f && strength <= 1.0f)) {
                    error = "--autoplay takes a strength from 0 to 1, not \"" + v + "\"";
                    return false;
                }
                out.autoplayStrength = strength;
            }
        } else if (arg == "--until-won") {
            out.untilWon = true;
        } else if (arg == "--preview") {
            // The bound of 1 matters because RunApplication starts a preview only for a level
            // above 0.
            if (!number(1, 1000000, "a level number from 1", n)) return false;
            out.previewLevel = static_cast<long>(n);
        } else if (arg == "--preview-sections") {
            out.previewSections = true;
        } else if (arg == "--dev") {
            out.dev = true;
        } else {
            // Stray words without dashes end here as well, since there are no positional
            // arguments.
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    // Checked after the loop, so the order in which the two were given makes no difference.
    if (out.autoplay && !out.replay.empty()) {
        error = "--autoplay and --replay both want to move the finger; choose one";
        return false;
    }
    return true;
}
