// The real game on level 30, offscreen (or headless with --headless): the
// program itself, started on a save at level 30 and played by the bot, so
// the ball climbs, smashes blocks and dies as in play; it reports draw
// calls, processor time per frame and resident memory after 1, 1,000 and
// 10,000 frames. Run from anywhere:
//
//   SDL_VIDEODRIVER=offscreen ./build/release/bench/game_level30_bench
//   ./build/release/bench/game_level30_bench --headless
//   ./build/release/bench/game_level30_bench --frames 3000 --frame-report 1000,3000
//
// --resting gives the second row: a replay that taps start and sways the
// finger, with the ball mostly dead or idle, so the level mostly rests.
// Further options go to the game; those given replace the defaults.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/serialization/Serializer.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataManager.h"
#include "support/RepositoryAssets.h"

namespace {
constexpr int LEVEL = 30;
constexpr long FRAMES = 10000;

/// Every 900 frames: a tap where the start, retry and next-level commands
/// lie, then a drag up and a long sway while held.
void WriteReplay(const std::filesystem::path& file, long frames) {
    std::ofstream out(file);
    out << "screen 540 960\n";
    for (long cycle = 0; cycle * 900 + 40 < frames; ++cycle) {
        const long at = cycle * 900;
        out << at + 20 << " began 270 300\n" << at + 22 << " ended 270 300\n";
        out << at + 40 << " began 270 250\n";
        for (long f = 41; f <= 60; ++f) out << at + f << " moved 270 " << 250 + (f - 40) * 12 << "\n";
        for (long f = 61; f < 895; f += 4)
            out << at + f << " moved " << 270 + static_cast<int>(110.0 * std::sin(f * 0.02)) << " 490\n";
        out << at + 895 << " ended 270 490\n";
    }
}

/// The shipped data: BALLGAME_SOURCE_DIR, or beside the build folder this program lies in.
std::filesystem::path ShippedAssets() {
    if (std::getenv("BALLGAME_SOURCE_DIR")) return RepositoryAssets();
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)  // build/<preset>/bench/<program>
        return self.parent_path().parent_path().parent_path().parent_path() / "assets";
    return RepositoryAssets();
}

bool Has(const std::vector<std::string>& args, const char* option) {
    for (const std::string& a : args)
        if (a == option) return true;
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ballgame-level30-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    Log log;
    Paths paths;
    paths.SetPersistentDataPath(dir);
    Serializer(paths, log).SaveToPersistentDataPath(PlayerDataManager::PLAYER_DATA, PlayerData{LEVEL, 0, 0});

    std::vector<std::string> args{"ballgame"};
    bool resting = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--resting")
            resting = true;
        else
            args.emplace_back(argv[i]);
    }
    auto add = [&](const char* option, const std::string& value) {
        if (Has(args, option)) return;
        args.emplace_back(option);
        args.push_back(value);
    };
    add("--data-dir", dir.string());
    add("--assets", ShippedAssets().string());
    if (resting) {
        const long frames = Has(args, "--frames") ? FRAMES * 100 : FRAMES;  // the replay outlasts any run
        WriteReplay(dir / "level30.replay", frames);
        add("--replay", (dir / "level30.replay").string());
    } else if (!Has(args, "--replay") && !Has(args, "--autoplay")) {
        args.emplace_back("--autoplay");
    }
    add("--seed", "7");
    add("--frames", std::to_string(FRAMES));
    add("--frame-report", "1,1000," + std::to_string(FRAMES));

    std::vector<char*> pointers;
    for (std::string& a : args) pointers.push_back(a.data());
    const int status = RunApplication(static_cast<int>(pointers.size()), pointers.data());
    std::filesystem::remove_all(dir);
    return status;
}
