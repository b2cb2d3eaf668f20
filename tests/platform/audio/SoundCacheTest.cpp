// The synthesised sounds kept on disk follow their recipes: an edited recipe
// sounds different at the next load, and putting it back gives the first sound again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "support/TempCacheFolder.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {
std::string Tone(int hertz) {
    return R"({"layers": [{"wave": "sine", "frequency": )" + std::to_string(hertz) + R"(, "duration": 0.05}]})";
}

/// In the child: loads the folder's one recipe three times, editing it in between; the exit code says what failed.
int LoadEditedRecipes() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    TempCacheFolder cache;
    const fs::path folder = fs::temp_directory_path() / ("ballgame-sound-cache-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    TestEngine t;
    auto audio = Audio::Open(t.engine.log);
    if (std::string(audio->BackendName()) != "openal") return 3;  // a device is what synthesises
    auto load = [&](int hertz) {
        std::ofstream(folder / "tone.json", std::ios::trunc) << Tone(hertz);
        std::vector<std::string> errors;
        audio->LoadClips(folder, errors);
        const AudioClip* clip = audio->FindClip("tone");
        return clip ? clip->Samples() : std::vector<std::int16_t>{};
    };
    const std::vector<std::int16_t> low = load(200);
    const std::vector<std::int16_t> high = load(400);  // the cache now holds 200 Hz
    const std::vector<std::int16_t> lowAgain = load(200);
    fs::remove_all(folder);
    if (low.empty()) return 4;
    if (high == low) return 1;      // the edit was not heard
    if (lowAgain != low) return 2;  // the cache gave back something else
    return 0;
}
}  // namespace

TEST(SoundCache, AnEditedRecipeSoundsDifferentAtTheNextLoad) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(LoadEditedRecipes()), ::testing::ExitedWithCode(0), "");
}
