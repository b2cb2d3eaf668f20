// difficulty: the bot plays levels 1..N with M seeds at each strength, headless
// and in parallel, each run in a fresh data folder holding a save at its
// level; the runs' reports are summed up into a CSV file, a Markdown table
// and a PNG plot of the difficulty curve.
//
// Each run is a process of its own, so no run can touch another. The game
// built into this tool plays in a forked copy of the tool: the libraries are
// loaded and the designer data read and checked once, in the tool, not once
// a run. --game runs a given program instead.
//
//     difficulty --levels 30 --seeds 20 --strengths 0.3,1 --out build/difficulty
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CurvePlot.h"
#include "DifficultyTable.h"
#include "RunSummary.h"
#include "app/Application.h"
#include "app/AssetLocation.h"
#include "app/assets/GameAssets.h"
#include "platform/core/ProgramFolder.h"
#include "platform/serialization/NrbfStream.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataManager.h"

namespace fs = std::filesystem;

namespace {
struct Options {
    std::string game;
    std::string assets;
    fs::path out = "build/difficulty";
    int levels = 30;
    int seeds = 20;
    std::vector<float> strengths{0.3f, 1.0f};
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int seconds = 180;  // of game time per run: room for a few attempts
};

const char* kUsage =
    "usage: difficulty [options]\n"
    "  --game FILE        the game program to run (default: the game built into this tool)\n"
    "  --assets DIR       the designer data to measure (default: the game's)\n"
    "  --levels N         levels 1..N (default 30)\n"
    "  --seeds M          runs per level and strength (default 20); run k of level L has seed 1000 L + k\n"
    "  --strengths A,B    bot strengths from 0 to 1 (default 0.3,1)\n"
    "  --seconds S        game seconds a run may take (default 180)\n"
    "  --jobs J           runs at once (default: every core)\n"
    "  --out DIR          where the runs, difficulty.csv, difficulty.md and difficulty.png go\n";

bool Number(const char* text, int& out, int low) {
    const char* end = text + std::char_traits<char>::length(text);
    const auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && out >= low;
}

bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        const char* v = argv[++i];
        if (arg == "--game") o.game = v;
        else if (arg == "--assets") o.assets = v;
        else if (arg == "--out") o.out = v;
        else if (arg == "--levels" && Number(v, o.levels, 1)) {}
        else if (arg == "--seeds" && Number(v, o.seeds, 1)) {}
        else if (arg == "--jobs" && Number(v, o.jobs, 1)) {}
        else if (arg == "--seconds" && Number(v, o.seconds, 1)) {}
        else if (arg == "--strengths") {
            o.strengths.clear();
            std::string list = v;
            for (std::size_t start = 0; start <= list.size();) {
                const std::size_t comma = std::min(list.find(',', start), list.size());
                const std::string item = list.substr(start, comma - start);
                float s = -1.0f;
                const auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), s);
                if (ec != std::errc() || ptr != item.data() + item.size() || !(s >= 0.0f && s <= 1.0f)) {
                    error = "--strengths needs numbers from 0 to 1 separated by commas, not \"" + list + "\"";
                    return false;
                }
                o.strengths.push_back(s);
                start = comma + 1;
            }
        } else {
            error = "bad option or value: " + arg + " " + v;
            return false;
        }
    }
    return true;
}

struct Job {
    float strength;
    int level;
    int seed;
    fs::path folder;
};

/// The bytes of a save on each level 1..levels (index level - 1), encoded once
/// by the game's own save writer.
std::vector<std::vector<std::uint8_t>> EncodeSaves(int levels) {
    std::vector<std::vector<std::uint8_t>> saves;
    for (int level = 1; level <= levels; ++level) saves.push_back(WriteNrbf(PlayerData{level, 0, 0}.ToBinaryObject()));
    return saves;
}

/// A fresh data folder holding `save` as its player.data. The folder is the
/// run's scratch: the file is written plainly, not flushed to the disk.
bool PrepareFolder(const Job& job, const std::vector<std::uint8_t>& save, std::string& error) {
    std::error_code ec;
    fs::remove_all(job.folder, ec);
    fs::create_directories(job.folder, ec);
    if (ec) {
        error = job.folder.string() + ": cannot be made (" + ec.message() + ")";
        return false;
    }
    const fs::path file = job.folder / PlayerDataManager::PLAYER_DATA;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(save.data()), static_cast<std::streamsize>(save.size()));
    out.close();
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

/// The game's command line for `job`.
std::vector<std::string> GameArguments(const Options& o, const Job& job) {
    char strength[16];
    std::snprintf(strength, sizeof strength, "%.2f", static_cast<double>(job.strength));
    std::vector<std::string> args{o.game.empty() ? std::string("ballgame") : o.game,
                                  "--headless",
                                  "--until-won",
                                  "--data-dir",
                                  job.folder.string(),
                                  "--seed",
                                  std::to_string(job.level * 1000 + job.seed),
                                  "--autoplay",
                                  strength,
                                  "--frames",
                                  std::to_string(o.seconds * 60),
                                  "--report",
                                  (job.folder / "report.jsonl").string()};
    if (!o.assets.empty()) {
        args.emplace_back("--assets");
        args.push_back(o.assets);
    }
    return args;
}

/// The exit status of a run whose data folder could not be prepared (its reason is on the tool's own error output).
constexpr int kUnprepared = 125;

/// The designer data the built-in game plays on, loaded and checked once for
/// every run: the data of --assets, else the data the game finds beside the tool.
struct SharedAssets {
    fs::path folder;
    GameAssets assets;
};

bool LoadSharedAssets(const Options& o, SharedAssets& shared, std::string& error) {
    if (o.assets.empty()) {
        const AssetLocation location = LocateAssets(ProgramFolder());
        if (location.found.empty()) {
            error = location.NotFoundMessage();
            return false;
        }
        shared.folder = location.found;
    } else {
        shared.folder = o.assets;
    }
    AssetReport report;
    if (!LoadGameAssets(shared.folder, shared.assets, report) || !report.Empty()) {
        error = report.ToString() + "the designer data in " + shared.folder.string() + " has problems (see above)";
        return false;
    }
    return true;
}

/// Starts the run of `job` as a process that prepares its data folder with
/// `save` and plays with its output in run.log there; -1 when no process can
/// start. The built-in game takes the child's copy of `shared`.
pid_t StartRun(const Options& o, const Job& job, const std::vector<std::uint8_t>& save, SharedAssets& shared,
               std::string& error) {
    std::vector<std::string> args = GameArguments(o, job);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = (job.folder / "run.log").string();
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("cannot start a run: ") + std::strerror(errno);
        return -1;
    }
    if (pid > 0) return pid;
    // The child: its folder (the runs prepare theirs side by side), the log, then the game.
    std::string why;
    if (!PrepareFolder(job, save, why)) {
        std::fprintf(stderr, "difficulty: %s\n", why.c_str());
        _exit(kUnprepared);
    }
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) {
        std::fprintf(stderr, "difficulty: %s: cannot be written (%s)\n", log.c_str(), std::strerror(errno));
        _exit(kUnprepared);
    }
    close(out);
    if (!o.game.empty()) {
        execv(o.game.c_str(), argv.data());
        std::fprintf(stderr, "difficulty: cannot run %s: %s\n", o.game.c_str(), std::strerror(errno));
        _exit(127);
    }
    const LoadedAssets loaded{shared.folder, &shared.assets};
    const int status = RunApplication(static_cast<int>(argv.size()) - 1, argv.data(), &loaded);
    std::fflush(nullptr);
    _exit(status);
}

/// The finished run of `job`, whose process ended with `status`, summed up.
bool FinishRun(const Job& job, int status, RunSummary& summary, std::string& error) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == kUnprepared) {
        error = "the run in " + job.folder.string() + " could not be prepared (the reason is above)";
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the run in " + job.folder.string() + " failed (see run.log there)";
        return false;
    }
    const fs::path report = job.folder / "report.jsonl";
    std::ifstream in(report);
    return SummarizeRun(in, report.string(), summary, error);
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!Parse(argc, argv, o, error)) {
        std::fprintf(stderr, "difficulty: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    SharedAssets shared;
    if (o.game.empty() && !LoadSharedAssets(o, shared, error)) {
        std::fprintf(stderr, "difficulty: %s; no run was started\n", error.c_str());
        return 2;
    }
    const std::vector<std::vector<std::uint8_t>> saves = EncodeSaves(o.levels);
    std::vector<Job> jobs;
    for (float s : o.strengths)
        for (int level = 1; level <= o.levels; ++level)
            for (int seed = 1; seed <= o.seeds; ++seed) {
                char name[64];
                std::snprintf(name, sizeof name, "s%.2f-level%02d-seed%02d", static_cast<double>(s), level, seed);
                jobs.push_back({s, level, seed, o.out / "runs" / name});
            }

    // One process a run, up to --jobs at once; this loop only starts them and
    // waits for them (no threads: a fork copies the one thread there is).
    std::vector<RunSummary> summaries(jobs.size());
    std::vector<std::string> problems;
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0, done = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < o.jobs) {
            std::string why;
            const pid_t pid = StartRun(o, jobs[next], saves[static_cast<std::size_t>(jobs[next].level - 1)], shared, why);
            if (pid < 0) {
                problems.push_back(why);
                ++done;
            } else {
                running[pid] = next;
            }
            ++next;
        }
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            problems.push_back(std::string("waiting for the runs: ") + std::strerror(errno));
            break;
        }
        const auto found = running.find(pid);
        if (found == running.end()) continue;
        std::string why;
        if (!FinishRun(jobs[found->second], status, summaries[found->second], why)) problems.push_back(why);
        running.erase(found);
        ++done;
        if (done % 50 == 0 || done == jobs.size()) std::fprintf(stderr, "difficulty: %zu of %zu runs\n", done, jobs.size());
    }
    if (!problems.empty()) {
        for (const std::string& p : problems) std::fprintf(stderr, "difficulty: %s\n", p.c_str());
        return 1;
    }

    std::vector<DifficultyRow> rows;
    for (float s : o.strengths)
        for (int level = 1; level <= o.levels; ++level) {
            std::vector<RunSummary> runs;
            for (std::size_t i = 0; i < jobs.size(); ++i)
                if (jobs[i].strength == s && jobs[i].level == level) runs.push_back(summaries[i]);
            rows.push_back(SumUp(s, level, runs));
        }
    std::ofstream csv(o.out / "difficulty.csv");
    WriteCsv(csv, rows);
    std::ofstream md(o.out / "difficulty.md");
    WriteMarkdown(md, rows);
    if (!csv || !md) {
        std::fprintf(stderr, "difficulty: cannot write the tables in %s\n", o.out.string().c_str());
        return 1;
    }
    if (!PlotCurve(rows, o.out / "difficulty.png", error)) {
        std::fprintf(stderr, "difficulty: %s\n", error.c_str());
        return 1;
    }
    WriteMarkdown(std::cout, rows);
    std::fprintf(stderr, "difficulty: wrote %s, %s and %s\n", (o.out / "difficulty.csv").string().c_str(),
                 (o.out / "difficulty.md").string().c_str(), (o.out / "difficulty.png").string().c_str());
    return 0;
}
