// The libraries a run loads, as the dynamic loader itself reports them
// (LD_DEBUG=files lists every library mapped, at start or by dlopen): a
// headless run maps nothing of the window or the sound, and an offscreen run
// loads SDL and OpenAL as it opens its window and device (its pictures are
// checked by the look tests, its sound by the audio tests).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/RepositoryAssets.h"

namespace {
namespace fs = std::filesystem;

/// The program's output, the loader's trace included, for one run with `environment` and `args`.
std::string RunTraced(const std::string& name, const std::string& environment, const std::string& args) {
    const fs::path dir = fs::temp_directory_path() / ("ballgame-libraries-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // No leak check in a traced run: LeakSanitizer's stop-the-world tracer has
    // crashed (signal 11) at the exit of an offscreen run traced by the loader,
    // after libasan's own fini. The runs' leaks are checked untraced elsewhere
    // (the look tests run the program offscreen, many tests run it headless).
    const std::string command = environment + " ASAN_OPTIONS=detect_leaks=0 LD_DEBUG=files '" BALLGAME_PROGRAM "' " + args + " --seed 7 --assets '" +
                                RepositoryAssets().string() + "' --data-dir '" + (dir / "data").string() + "' >'" +
                                (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "out.txt");
    std::string out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fs::remove_all(dir);
    EXPECT_EQ(status, 0) << out;
    return out;
}

/// Whether the loader's trace shows `library` mapped: "file=libSDL2-2.0.so.0 [0];  needed by ...".
bool Loaded(const std::string& trace, const std::string& library) {
    return trace.find("file=" + library) != std::string::npos;
}

// The window's and the sound's own libraries, and what they bring with them.
const std::vector<std::string> DISPLAY_AND_SOUND = {"libSDL2", "libopenal", "libX11", "libxcb", "libwayland-client",
                                                    "libdecor", "libpulse", "libasound", "libdbus", "libEGL", "libGL"};

TEST(LoadedLibraries, AHeadlessRunMapsNoWindowOrSoundLibrary) {
    const std::string out = RunTraced("headless", "", "--headless --frames 30");
    ASSERT_TRUE(Loaded(out, "libbox2d")) << "the trace shows no library at all:\n" << out;
    for (const std::string& library : DISPLAY_AND_SOUND) EXPECT_FALSE(Loaded(out, library)) << library << "\n" << out;
}

TEST(LoadedLibraries, AnOffscreenRunLoadsSdlAndOpenALAsItOpensItsContextAndSoundDevice) {
    const std::string out = RunTraced("offscreen", "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null", "--frames 2");
    EXPECT_TRUE(Loaded(out, "libSDL2-2.0.so.0")) << out;
    EXPECT_TRUE(Loaded(out, "libopenal.so.1")) << out;
    EXPECT_NE(out.find("display: "), std::string::npos) << "no GL context:\n" << out;
    EXPECT_NE(out.find("audio: playing on \""), std::string::npos) << "no sound device:\n" << out;
}
}  // namespace
