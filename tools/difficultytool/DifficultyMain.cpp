// difficulty: the bot plays levels 1..N with M seeds at each strength, headless
// and in parallel, each run in a fresh data folder holding a save at its
// level; the runs' reports are summed up into a CSV file, a Markdown table
// and a PNG plot of the difficulty curve.
//
//     difficulty --game build/release/ballgame --levels 30 --seeds 20 --strengths 0.3,1 --out build/difficulty
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CurvePlot.h"
#include "DifficultyTable.h"
#include "RunSummary.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/serialization/Serializer.h"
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
    "usage: difficulty --game BALLGAME [options]\n"
    "  --game FILE        the game program to run\n"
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
    if (o.game.empty()) {
        error = "--game is needed";
        return false;
    }
    return true;
}

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Job {
    float strength;
    int level;
    int seed;
    fs::path folder;
};

/// A fresh data folder with a save on `level`, written by the game's own save writer.
bool PrepareFolder(const Job& job, std::string& error) {
    std::error_code ec;
    fs::remove_all(job.folder, ec);
    fs::create_directories(job.folder, ec);
    if (ec) {
        error = job.folder.string() + ": cannot be made (" + ec.message() + ")";
        return false;
    }
    Paths paths;
    paths.SetPersistentDataPath(job.folder);
    Log log;
    try {
        Serializer(paths, log).SaveToPersistentDataPath(PlayerDataManager::PLAYER_DATA, PlayerData{job.level, 0, 0});
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool RunOne(const Options& o, const Job& job, RunSummary& summary, std::string& error) {
    if (!PrepareFolder(job, error)) return false;
    char strength[16];
    std::snprintf(strength, sizeof strength, "%.2f", static_cast<double>(job.strength));
    const fs::path report = job.folder / "report.jsonl";
    std::string command = Quote(o.game) + " --headless --until-won --data-dir " + Quote(job.folder.string()) +
                          " --seed " + std::to_string(job.level * 1000 + job.seed) + " --autoplay " + strength + " --frames " +
                          std::to_string(o.seconds * 60) + " --report " + Quote(report.string());
    if (!o.assets.empty()) command += " --assets " + Quote(o.assets);
    command += " > " + Quote((job.folder / "run.log").string()) + " 2>&1";
    const int status = std::system(command.c_str());
    if (status != 0) {
        error = "the run in " + job.folder.string() + " failed (see run.log there)";
        return false;
    }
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
    std::vector<Job> jobs;
    for (float s : o.strengths)
        for (int level = 1; level <= o.levels; ++level)
            for (int seed = 1; seed <= o.seeds; ++seed) {
                char name[64];
                std::snprintf(name, sizeof name, "s%.2f-level%02d-seed%02d", static_cast<double>(s), level, seed);
                jobs.push_back({s, level, seed, o.out / "runs" / name});
            }

    std::vector<RunSummary> summaries(jobs.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex failures;
    std::vector<std::string> problems;
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            std::string why;
            if (!RunOne(o, jobs[i], summaries[i], why)) {
                std::lock_guard lock(failures);
                problems.push_back(why);
            }
            const std::size_t n = ++done;
            if (n % 50 == 0 || n == jobs.size()) std::fprintf(stderr, "difficulty: %zu of %zu runs\n", n, jobs.size());
        }
    };
    std::vector<std::thread> workers;
    for (int j = 0; j < std::min<int>(o.jobs, static_cast<int>(jobs.size())); ++j) workers.emplace_back(work);
    for (std::thread& t : workers) t.join();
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
