// save_probe: the save file and the prefs written and read exactly as the game does it at a pause,
// for the scripts that kill it mid-save or fill its disk.
//
//   save_probe save DIR N    loads both files, then saves Level N, Score 10 N, Record 10 N and the
//                            switches audio = vibr = N % 2; exit 0 when both were written, 1 if not
//   save_probe check DIR     loads both and prints "level L score S record R audio A vibr V";
//                            exit 0 when neither load had anything to say, 1 otherwise
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Prefs.h"
#include "platform/serialization/Serializer.h"
#include "progress/PlayerData.h"

namespace {
/// A syscall the scripts find in a trace: where the save begins and ends.
void Mark(const std::string& dir, const char* what) { ::access((dir + "/." + what).c_str(), F_OK); }
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: save_probe save DIR N | check DIR\n");
        return 2;
    }
    const std::string command = argv[1], dir = argv[2];
    Log log;
    int complaints = 0;
    log.SetSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Info) return;
        ++complaints;
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    });
    Paths paths;
    paths.SetPersistentDataPath(dir);
    Prefs prefs;
    prefs.Load(paths.PersistentDataPath() / "prefs.json", log);
    Serializer serializer(paths, log);
    const PlayerData loaded = serializer.LoadFromPersistentDataPath<PlayerData>("player.data").value_or(PlayerData{});

    if (command == "check") {
        std::printf("level %d score %d record %d audio %d vibr %d\n", loaded.Level, loaded.Score, loaded.Record,
                    prefs.GetInt("audio", 1), prefs.GetInt("vibr", 1));
        return complaints == 0 ? 0 : 1;
    }
    if (command != "save" || argc < 4) return 2;
    const int n = std::atoi(argv[3]);
    prefs.SetInt("audio", n % 2);
    prefs.SetInt("vibr", n % 2);
    Mark(dir, "save-begins");
    bool saved = true;
    try {
        serializer.SaveToPersistentDataPath("player.data", PlayerData{n, 10 * n, 10 * n});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        saved = false;
    }
    saved = prefs.Save(log) && saved;
    Mark(dir, "save-ends");
    return saved ? 0 : 1;
}
