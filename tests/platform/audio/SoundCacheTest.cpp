// The synthesised sounds kept on disk follow their recipes: an edited recipe
// sounds different at the next load, and putting it back gives the first sound again.
// The sounds shipped with the game are taken as they are while they match the
// recipes; damaged or of other recipes, they are synthesised, said with the file's name.
// Shipped sounds still on their way (a page fetches them after the first
// frame's files) are awaited before the clips go to the device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/core/DiskCache.h"
#include "support/TempCacheFolder.h"
#include "support/TempShippedFolder.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {
std::string Tone(int hertz) {
    return R"({"layers": [{"wave": "sine", "frequency": )" + std::to_string(hertz) + R"(, "duration": 0.05}]})";
}

/// A recipes folder inside the shipped folder, with a low and a high tone.
fs::path TwoToneRecipes(const TempShippedFolder& shipped) {
    const fs::path folder = shipped.folder / "recipes";
    fs::create_directories(folder);
    std::ofstream(folder / "low.json") << Tone(200);
    std::ofstream(folder / "high.json") << Tone(400);
    return folder;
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

/// In the child: clips loaded while the shipped sounds are on their way (the
/// marker beside their file), the device opened, frames run; then they
/// arrive, or (`arrive` false) the marker goes without them. The exit code
/// says what failed.
int AwaitShippedSounds(bool arrive) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    TempCacheFolder cache;
    TempShippedFolder shipped;
    const fs::path folder = TwoToneRecipes(shipped);
    std::string error;
    if (!audio_clip_cache::WriteShipped(folder, shipped.folder, error)) return 10;
    const fs::path file = disk_cache::ShippedFile(shipped.folder, "sounds"), away = shipped.folder / "away.bin";
    fs::path marker = file;
    marker += ".coming";
    fs::rename(file, away);
    std::ofstream{marker};

    TestEngine t;
    auto audio = Audio::CreateAwaitingDevice(t.engine.log);
    std::vector<std::string> errors;
    if (!audio->LoadClips(folder, errors) || audio->ClipCount() != 2) return 11;
    const AudioClip* high = audio->FindClip("high");
    std::vector<SoundRecipe> recipes;
    SoundRecipe::LoadFolder(folder, recipes, errors);
    const std::vector<std::int16_t> rendered = recipes[0].name == "high" ? recipes[0].Render() : recipes[1].Render();
    // Timed meanwhile as the device will play them.
    if (!high->Samples().empty() || std::lround(high->Length() * high->SampleRate()) != long(rendered.size())) return 12;
    audio->OpenDevice();
    if (std::string(audio->BackendName()) != "openal") return 3;
    if (audio->UploadNextClip()) return 13;  // nothing to hand over yet
    for (int frame = 0; frame < 3; ++frame) audio->EndFrame(t.scene);
    if (!high->Samples().empty() || high->BackendBuffer() != 0) return 14;

    if (arrive) fs::rename(away, file);
    fs::remove(marker);
    for (int frame = 0; frame < 3; ++frame) audio->EndFrame(t.scene);  // one clip a frame
    if (high->Samples() != rendered) return 1;
    if (high->BackendBuffer() == 0 || audio->FindClip("low")->BackendBuffer() == 0) return 2;
    const bool synthesised = std::any_of(t.infos.begin(), t.infos.end(),
                                         [](const std::string& line) { return line.find("synthesised") != std::string::npos; });
    return synthesised == arrive ? 4 : 0;  // taken as shipped, or made when they never came
}
}  // namespace

TEST(SoundCache, ShippedSoundsOnTheirWayAreAwaitedBeforeTheClipsGoToTheDevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(AwaitShippedSounds(true)), ::testing::ExitedWithCode(0), "") << "they arrive";
    EXPECT_EXIT(std::_Exit(AwaitShippedSounds(false)), ::testing::ExitedWithCode(0), "") << "they never come";
}

TEST(SoundCache, AnEditedRecipeSoundsDifferentAtTheNextLoad) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(LoadEditedRecipes()), ::testing::ExitedWithCode(0), "");
}

TEST(SoundCache, TheShippedSoundsAreTakenWhileTheyMatchTheRecipes) {
    TempCacheFolder cache;
    TempShippedFolder shipped;
    const fs::path folder = TwoToneRecipes(shipped);
    // Loud noise: its samples jump across the whole range, as the stored form must carry.
    std::ofstream(folder / "noise.json") << R"({"peak": 1, "layers": [{"wave": "noise", "duration": 0.05}]})";
    std::vector<SoundRecipe> recipes;
    std::vector<std::string> errors;
    ASSERT_TRUE(SoundRecipe::LoadFolder(folder, recipes, errors));
    std::string error;
    ASSERT_TRUE(audio_clip_cache::WriteShipped(folder, shipped.folder, error)) << error;
    const fs::path file = disk_cache::ShippedFile(shipped.folder, "sounds");

    const audio_clip_cache::Samples taken = audio_clip_cache::Make(folder, recipes, true);
    EXPECT_EQ(taken.source, audio_clip_cache::Source::Shipped);
    EXPECT_EQ(taken.warning, "");
    ASSERT_EQ(taken.clips.size(), 3u);
    for (std::size_t i = 0; i < recipes.size(); ++i) EXPECT_EQ(taken.clips[i], recipes[i].Render()) << recipes[i].name;
    EXPECT_FALSE(fs::exists(cache.folder)) << "nothing made, nothing kept";

    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a recipe edited", [&] { std::ofstream(folder / "high.json", std::ios::trunc) << Tone(800); }},
        {"a byte changed", [&] {
             std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(-10, std::ios::end);
             io.put('\x7f');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        fs::remove_all(cache.folder);
        recipes.clear();
        ASSERT_TRUE(SoundRecipe::LoadFolder(folder, recipes, errors));
        const audio_clip_cache::Samples made = audio_clip_cache::Make(folder, recipes, true);
        EXPECT_EQ(made.source, audio_clip_cache::Source::Synthesised);
        EXPECT_NE(made.warning.find(file.string()), std::string::npos) << made.warning;
        ASSERT_EQ(made.clips.size(), 3u);
        EXPECT_EQ(made.clips[0], recipes[0].Render());
    }
}

TEST(SoundCache, ASilentRunTakesTheClipsLengthsKeptForItsRecipesAndTheyAreTheRenderedLengths) {
    // A silent run reads no recipe once it has kept their lengths: they must be
    // the lengths of the clips a sound device would be given, for edited recipes too.
    TempCacheFolder cache;
    const fs::path folder = fs::temp_directory_path() / ("ballgame-sound-lengths-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "low.json") << Tone(200);
    std::ofstream(folder / "late.json")
        << R"({"sampleRate": 22050, "layers": [{"wave": "saw", "start": 0.3, "duration": 0.123, "frequency": 90}]})";
    // `said`: what the one line logged must hold (empty: nothing logged).
    auto expectRenderedLengths = [&](const char* when, const std::string& mention) {
        SCOPED_TRACE(when);
        std::vector<SoundRecipe> recipes;
        std::vector<std::string> errors;
        ASSERT_TRUE(SoundRecipe::LoadFolder(folder, recipes, errors));
        TestEngine t;
        std::vector<std::string> said;
        t.engine.log.SetSink([&](LogLevel, std::string_view line) { said.emplace_back(line); });
        const auto silent = Audio::CreateNull(&t.engine.log);
        ASSERT_TRUE(silent->LoadClips(folder, errors));
        ASSERT_EQ(silent->ClipCount(), recipes.size());
        for (const SoundRecipe& recipe : recipes) {
            const AudioClip* clip = silent->FindClip(recipe.name);
            ASSERT_NE(clip, nullptr) << recipe.name;
            EXPECT_EQ(clip->SampleRate(), recipe.sampleRate) << recipe.name;
            EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(recipe.Render().size()) / recipe.sampleRate)
                << recipe.name;
        }
        ASSERT_EQ(said.size(), mention.empty() ? 0u : 1u) << (said.empty() ? "" : said.front());
        if (!mention.empty()) EXPECT_NE(said.front().find(mention), std::string::npos) << said.front();
    };
    expectRenderedLengths("read from the recipes, then kept", "");
    expectRenderedLengths("taken as kept", "");
    std::ofstream(folder / "low.json", std::ios::trunc)
        << R"({"layers": [{"wave": "sine", "frequency": 200, "duration": 0.5}]})";
    expectRenderedLengths("a recipe edited: the kept lengths are stale, said and made again", "is stale");
    expectRenderedLengths("taken as made again", "");
    // A damaged entry is named and made again.
    fs::path entry;
    for (const auto& file : fs::directory_iterator(cache.folder))
        if (file.path().filename().string().rfind("sound-lengths-", 0) == 0) entry = file.path();
    ASSERT_FALSE(entry.empty());
    std::fstream(entry, std::ios::in | std::ios::out | std::ios::binary).seekp(-3, std::ios::end).put('\x55');
    expectRenderedLengths("damaged", entry.string() + ": damaged");
    expectRenderedLengths("taken as made again after the damage", "");
    fs::remove_all(folder);
}
