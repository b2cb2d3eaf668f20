// The sound device's buffer: the game's shipped OpenAL Soft settings make it
// short, unless the player has settings of their own, which win. Read back
// through ALC queries on OpenAL's silent null driver. OpenAL reads its
// settings once per process, so each case opens the device in a child.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/audio/Audio.h"
#include "platform/audio/OpenALBackend.h"
#include "support/RepositoryAssets.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {
struct Case {
    const char* name;
    std::function<void(const fs::path& home)> playerSettings;  // what the player has, in `home`
    int periodFrames;                                           // what the device then mixes at a time
};

void WriteSettings(const fs::path& file, int periodSize) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "[general]\nperiod_size = " << periodSize << "\n";
}

/// In the child: opens the device as the game does; exits 0 when it mixes
/// `expected` frames at a time, printing the figures either way.
int OpenAndMeasure(const Case& c) {
    const fs::path home = fs::temp_directory_path() / ("ballgame-device-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    unsetenv("ALSOFT_CONF");
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    setenv("ALSOFT_DRIVERS", "null", 1);
    c.playerSettings(home);
    int code = 0;
    {
        TestEngine t;
        auto audio = Audio::Open(t.engine.log, nullptr, RepositoryAssets() / "openal.conf");
        auto* device = dynamic_cast<OpenALBackend*>(&audio->Backend());
        if (!device) {
            code = 3;
        } else {
            const OpenALBackend::DeviceBuffer buffer = device->QueryBuffer();
            std::fprintf(stderr, "period %d frames at %d Hz, %.1f ms queued\n", buffer.periodFrames, buffer.frequency,
                         buffer.latencySeconds * 1e3);
            // ALC reports the period as a refresh rate: whole hertz, so a frame or two off.
            if (std::abs(buffer.periodFrames - c.periodFrames) > c.periodFrames / 50) code = 1;
            // The shipped settings: under 25 ms from the mix to the speaker.
            if (c.periodFrames == 256 && !(buffer.latencySeconds > 0.0 && buffer.latencySeconds <= 0.025)) code = 2;
        }
    }
    fs::remove_all(home);
    return code;
}

class DeviceBuffer : public ::testing::TestWithParam<Case> {};

TEST_P(DeviceBuffer, MixesAsTheSettingsInForceSay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(OpenAndMeasure(GetParam())), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Audio, DeviceBuffer,
    ::testing::Values(
        Case{"TheGamesOwnWhenThePlayerHasNone", [](const fs::path&) {}, 256},
        Case{"ThePlayersNamedFile",
             [](const fs::path& home) {
                 WriteSettings(home / "mine.conf", 1024);
                 setenv("ALSOFT_CONF", (home / "mine.conf").c_str(), 1);
             },
             1024},
        Case{"ThePlayersHomeFile", [](const fs::path& home) { WriteSettings(home / ".alsoftrc", 512); }, 512},
        Case{"ThePlayersConfigFolder",
             [](const fs::path& home) { WriteSettings(home / ".config" / "alsoft.conf", 512); }, 512}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
}  // namespace
