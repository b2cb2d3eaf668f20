// Tests of sound recipes: the shipped clips, what rendering makes of a
// recipe, and the messages for bad recipe files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/SoundRecipe.h"

namespace fs = std::filesystem;

#include "support/RepositoryAssets.h"

namespace {

// Checks sound recipes from JSON text to finished 16-bit samples. Parse turns text into a
// SoundRecipe through FromJson, Render makes the samples, and CrossingFrequency and Loudest
// measure them, so pitch and level are judged by numbers and not against stored audio. The refusal
// tests stop at FromJson and compare the start of its message, which opens with the path of the
// faulty value. Folder loading runs once on the shipped sounds, where a single error fails the
// test, and once on a TempFolder that mixes good and bad entries.
fs::path ShippedRecipeFolder() { return RepositoryAssets() / "sounds"; }

// Expects a valid recipe. A refusal is recorded with its message but does not stop the test,
// because gtest's ASSERT macros cannot be used in a function that returns a value. Text that is
// not JSON at all throws from parse before FromJson is reached.
SoundRecipe Parse(const char* text) {
    SoundRecipe recipe;
    std::string error;
    EXPECT_TRUE(SoundRecipe::FromJson(nlohmann::json::parse(text), recipe, error)) << error;
    return recipe;
}

// Zero crossings over a stretch of samples, as a frequency in Hz.
float CrossingFrequency(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to, int rate) {
    // A tone changes sign twice a cycle, hence the half. A 440 Hz tone over 22050 samples at 44100
    // Hz crosses about 440 times: 440 * 0.5 * 44100 / 22050 = 440. A sample of zero counts as
    // positive. Unlike Loudest, this does not check the range against the size, so the caller must
    // keep to <= s.size() and from < to.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
    return crossings * 0.5f * rate / static_cast<float>(to - from);
}

// Gives the largest magnitude in the range as a share of full scale, 0 for an empty range. The
// range is cut at the end of the samples. Widening to int first lets -32768 be negated, which 16
// bits could not hold.
float Loudest(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int loudest = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) loudest = std::max(loudest, std::abs(int{s[i]}));
    return loudest / 32767.0f;
}

// A folder that lasts as long as the object. The process id keeps test programs running at the
// same time apart, but two objects in one process would share the path, and the first to go would
// delete the other's files.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("ballgame-recipes-" + std::to_string(getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};

}  // namespace

TEST(SoundRecipeTest, ShippedClipsLoadUnclippedShortAndClickFree) {
    std::vector<SoundRecipe> recipes;
    std::vector<std::string> errors;
    ASSERT_TRUE(SoundRecipe::LoadFolder(ShippedRecipeFolder(), recipes, errors))
        << (errors.empty() ? "" : errors[0]);

    for (const char* name :
         {"note", "fire", "feverLost", "death", "win"}) {
        // Clips are looked up by name, so the order in which the folder is loaded does not matter.
        // The ASSERT below must stop the test on a missing clip, because found is dereferenced
        // right after it.
        auto found = std::find_if(recipes.begin(), recipes.end(),
                                  [&](const SoundRecipe& r) { return r.name == name; });
        ASSERT_NE(found, recipes.end()) << "missing the clip " << name;
        const auto samples = found->Render();
        const float seconds = samples.size() / static_cast<float>(found->sampleRate);
        EXPECT_GE(seconds, 0.05f) << name;
        EXPECT_LE(seconds, 2.0f) << name;
        EXPECT_NEAR(Loudest(samples, 0, samples.size()), found->peak, 0.002f)
            << name << " peaks where its recipe says";
        EXPECT_LT(found->peak, 1.0f) << name << " leaves headroom";
        // No click at either end.
        const std::size_t edge = found->sampleRate / 1000;  // 1 ms
        // The start must be near silence within two samples, while the end must be quiet for a
        // whole millisecond, 44 samples at 44100 Hz.
        EXPECT_LT(Loudest(samples, 0, 2), 0.05f) << name;
        EXPECT_LT(Loudest(samples, samples.size() - edge, samples.size()), 0.05f) << name;
    }
    // The result is used without a check against end() because the loop above has already asserted
    // that this clip exists.
    const auto note =
        std::find_if(recipes.begin(), recipes.end(), [](const SoundRecipe& r) { return r.name == "note"; });
    // The scale's note starts around C4: low enough that sixteen times its pitch stays pleasant,
    // high enough for a phone speaker.
    EXPECT_NEAR(note->layers[0].frequency, 261.6f, 30.0f);
}

TEST(SoundRecipeTest, RendersPitchSweepsEnvelopesAndStartTimes) {
    // With no sampleRate given the recipe renders at 44100 Hz, so 0.5 s gives 22050 samples. The
    // attack ends at sample 4410, the decay at 8820, and the release begins at 17640, 0.1 s before
    // the end.
    const SoundRecipe tone = Parse(R"({"peak": 0.5, "layers": [
        {"wave": "sine", "frequency": 440, "duration": 0.5,
         "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.1}}]})");
    const auto s = tone.Render();
    ASSERT_EQ(s.size(), 22050u);
    EXPECT_NEAR(CrossingFrequency(s, 0, s.size(), 44100), 440.0f, 3.0f);
    // Rises over the attack, falls to the sustain level, holds, dies away.
    EXPECT_LT(Loudest(s, 0, 441), 0.05f);
    // The last 410 samples of the attack hold about four cycles of 440 Hz, so one crest falls
    // close enough to the top of the envelope to show the full peak of 0.5.
    EXPECT_NEAR(Loudest(s, 4000, 4410), 0.5f, 0.02f);
    // Starts 441 samples after the decay has ended and stops where the release begins. A sustain
    // of 0.5 under a peak of 0.5 gives 0.25.
    EXPECT_NEAR(Loudest(s, 9261, 17640), 0.25f, 0.01f);
    EXPECT_LT(Loudest(s, s.size() - 100, s.size()), 0.01f);

    // From 200 to 800 Hz in one second the pitch at time t is 200 * 4^t. Each window below is
    // compared with the pitch at its middle: 0.025 s gives about 207 Hz, 0.5 s gives 400 Hz and
    // 0.975 s about 773 Hz.
    const SoundRecipe sweep = Parse(R"({"sampleRate": 22050, "layers": [
        {"wave": "triangle", "frequency": 200, "frequencyEnd": 800, "duration": 1.0}]})");
    const auto w = sweep.Render();
    ASSERT_EQ(w.size(), 22050u);
    // Even in pitch: the middle of the sweep sits at the geometric mean.
    EXPECT_NEAR(CrossingFrequency(w, 0, 1102, 22050), 200.0f * std::pow(4.0f, 0.025f), 12.0f);
    // A short window counts coarsely: over 450 samples one crossing is worth 24.5 Hz, so 16
    // crossings read as 392 Hz. Changing the window's length changes what the tolerance can allow.
    EXPECT_NEAR(CrossingFrequency(w, 10800, 11250, 22050), 400.0f, 15.0f);
    EXPECT_NEAR(CrossingFrequency(w, 20947, 22050, 22050), 800.0f * std::pow(4.0f, -0.025f), 25.0f);

    const SoundRecipe late = Parse(R"({"layers": [
        {"wave": "noise", "duration": 0.1, "seed": 7},
        {"wave": "square", "frequency": 300, "start": 0.3, "duration": 0.1}]})");
    const auto l = late.Render();
    // The clip lasts until its latest layer ends: 0.3 + 0.1 = 0.4 s, or 17640 samples.
    EXPECT_NEAR(l.size() / 44100.0f, 0.4f, 1e-4f);
    EXPECT_GT(Loudest(l, 0, 4410), 0.1f);
    // The noise ends at sample 4410 and the square begins at 13230. The window stays 10 samples
    // clear of both, so the comparison with zero can be exact.
    EXPECT_EQ(Loudest(l, 4420, 13220), 0.0f) << "silence between the layers";
    EXPECT_GT(Loudest(l, 13300, 17600), 0.1f);
    // Noise is included on purpose: it must come from the recipe's seed and not from state that
    // moves on between renders.
    EXPECT_EQ(late.Render(), l) << "the same recipe renders the same samples";
}

TEST(SoundRecipeTest, FiltersPassTheirBand) {
    // Three tones in turn through the same filter; the mix is normalised, so
    // compare the tones with each other.
    struct Case {
        // A JSON fragment, spliced unchanged into each of the three layers.
        const char* filter;
        int loudest;  // which of the 300, 2000 and 9000 Hz tones comes through best
    };
    const Case cases[] = {{R"({"type": "lowpass", "cutoff": 500})", 0},
                          {R"({"type": "bandpass", "cutoff": 2000, "resonance": 4})", 1},
                          {R"({"type": "highpass", "cutoff": 6000})", 2}};
    for (const Case& c : cases) {
        std::string text = R"({"layers": [)";
        const int tones[] = {300, 2000, 9000};
        // Places the tones at 0, 0.2 and 0.4 s so that they never overlap and each can be measured
        // alone.
        for (int i = 0; i < 3; ++i)
            text += std::string(i ? "," : "") + R"({"wave": "sine", "duration": 0.2, "start": )" +
                    std::to_string(0.2 * i) + R"(, "frequency": )" + std::to_string(tones[i]) +
                    R"(, "filter": )" + c.filter + "}";
        const auto s = Parse((text + "]}").c_str()).Render();
        float level[3];
        // A tone fills 0.2 s, which is 8820 samples. Leaving out the first 2000 and the last 500
        // keeps its start and end out of the measure; the second tone is read from 10820 to 17140.
        for (int i = 0; i < 3; ++i) level[i] = Loudest(s, 8820 * i + 2000, 8820 * (i + 1) - 500);
        for (int i = 0; i < 3; ++i) {
            if (i != c.loudest) {
                // A quarter of the level is about 12 dB down. Being relative, the limit holds
                // whatever gain the normalising applied.
                EXPECT_LT(level[i], level[c.loudest] * 0.25f) << c.filter << " tone " << tones[i];
            }
        }
    }
    // Noise through a low pass crosses zero far less often than white noise.
    const auto white = Parse(R"({"layers": [{"wave": "noise", "duration": 0.5}]})").Render();
    const auto dull = Parse(R"({"layers": [{"wave": "noise", "duration": 0.5,
                                 "filter": {"type": "lowpass", "cutoff": 500}}]})")
                          .Render();
    // Independent samples of random sign would cross on about half the steps and read near 11025
    // Hz, which puts the limit for the filtered noise near 2205 Hz.
    EXPECT_LT(CrossingFrequency(dull, 0, dull.size(), 44100),
              CrossingFrequency(white, 0, white.size(), 44100) * 0.2f);
}

TEST(SoundRecipeTest, BadRecipesNameThePlaceAndTheFault) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Some cases hold two faults, such as a peak of 1.5 with an empty layer list, and so also fix
    // which is reported first. Huge numbers must appear in the message as written, neither wrapped
    // nor narrowed to float. The pitch limit follows the sample rate: at 8000 Hz it is 3920, just
    // under half.
    const Case cases[] = {
        {R"([1, 2])", "/: expected an object"},
        {R"({"peak": 0.5})", "/layers: missing"},
        {R"({"layers": []})", "/layers: expected a list of 1 to 32 layers"},
        {R"({"layers": [{"wave": "sine", "frequency": 100, "duration": 1, "gain": 1e300}]})",
         "/layers/0/gain: 1e+300 is outside 0 .. 100"},
        {R"({"peak": 0, "layers": [{"wave": "sine", "frequency": 100, "duration": 1}]})",
         "/peak: must be more than 0"},
        {R"({"peak": 1.5, "layers": []})", "/peak: 1.5 is outside 0 .. 1"},
        {R"({"sampleRate": 44100.5, "layers": []})", "/sampleRate: expected a whole number"},
        {R"({"sampleRate": 18446744073709551615, "layers": []})",
         "/sampleRate: 18446744073709551615 is outside 8000 .. 96000"},
        {R"({"layers": [{"wave": "sinus", "frequency": 100, "duration": 1}]})",
         "/layers/0/wave: expected one of sine, triangle, square, saw, noise; got \"sinus\""},
        {R"({"layers": [{"wave": "sine", "frequency": 100}]})", "/layers/0/duration: missing"},
        {R"({"layers": [{"wave": "sine", "frequency": 100, "duration": 0}]})",
         "/layers/0/duration: must be more than 0"},
        {R"({"layers": [{"wave": "sine", "frequency": 100, "duration": 8, "start": 3}]})",
         "/layers/0/duration: the layer ends after 10 s"},
        {R"({"layers": [{"wave": "sine", "duration": 1}]})", "/layers/0/frequency: missing"},
        {R"({"layers": [{"wave": "sine", "frequency": "high", "duration": 1}]})",
         "/layers/0/frequency: expected a number"},
        {R"({"sampleRate": 8000, "layers": [{"wave": "saw", "frequency": 5000, "duration": 1}]})",
         "/layers/0/frequency: 5000 is outside 20 .. 3920"},
        {R"({"layers": [{"wave": "noise", "frequency": 100, "duration": 1}]})",
         "/layers/0/frequency: noise has no pitch"},
        {R"({"layers": [{"wave": "square", "frequency": 100, "duration": 1, "partials": [1]}]})",
         "/layers/0/partials: partials shape a sine wave only"},
        {R"({"layers": [{"wave": "sine", "frequency": 100, "duration": 1, "partials": [1, -1]}]})",
         "/layers/0/partials/1: expected a number from 0 to 100"},
        {R"({"layers": [{"wave": "sine", "frequency": 100, "duration": 1, "partials": [1, 1e300]}]})",
         "/layers/0/partials/1: expected a number from 0 to 100"},
        {R"({"layers": [{"wave": "sine", "frequncy": 100, "duration": 1}]})",
         "/layers/0/frequncy: unknown key"},
        {R"({"layers": [{"wave": "noise", "duration": 1, "filter": {"type": "notch", "cutoff": 100}}]})",
         "/layers/0/filter/type: expected one of lowpass, highpass, bandpass"},
        {R"({"layers": [{"wave": "noise", "duration": 1, "filter": {"type": "lowpass"}}]})",
         "/layers/0/filter/cutoff: missing"},
        {R"({"layers": [{"wave": "sine", "frequency": 100, "duration": 0.2,
             "envelope": {"attack": 0.1, "decay": 0.1, "release": 0.1}}]})",
         "/layers/0/envelope: attack + decay + release (0.3 s) is longer than the layer (0.2 s)"},
        {R"({"layers": [{"wave": "sine", "frequency": 100, "duration": 1, "envelope": {"sustain": 2}}]})",
         "/layers/0/envelope/sustain: 2 is outside 0 .. 1"},
        {R"({"layers": [{"wave": "noise", "duration": 1}, {"wave": "sine", "frequency": 100, "duration": 1,
             "seed": -1}]})",
         "/layers/1/seed: -1 is outside 0 .. 4294967295"},
    };
    for (const Case& c : cases) {
        SoundRecipe recipe;
        std::string error;
        EXPECT_FALSE(SoundRecipe::FromJson(nlohmann::json::parse(c.json), recipe, error)) << c.json;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: a message may go on after the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nwanted: " << c.error;
    }
}

TEST(SoundRecipeTest, RecipesThatWouldTakeLongToRenderAreRefusedBeforeRendering) {
    // Once 2000 layers of 10 s at 96 kHz kept the data check busy for over ten minutes.
    auto layers = [](int count, const char* layer) {
        std::string text = R"({"sampleRate": 96000, "layers": [)";
        // Repeats one layer count times, with a comma before each but the first.
        for (int i = 0; i < count; ++i) text += (i ? ", " : "") + std::string(layer);
        return nlohmann::json::parse(text + "]}");
    };
    struct Case {
        nlohmann::json recipe;
        const char* error;
    };
    // The second case has the 32 layers that the count allows, so only the cost check can refuse
    // it. It asks for 32 * 10 * 96000 = 30.72 million samples, and 2028 million steps is about 66
    // for each.
    const Case cases[] = {
        {layers(2000, R"({"wave": "sine", "frequency": 100, "duration": 10})"),
         "/layers: expected a list of 1 to 32 layers"},
        {layers(32, R"({"wave": "saw", "frequency": 20, "duration": 10})"), "/layers: the layers take 2028 million wave steps to render, more than the 20 million"},
    };
    for (const Case& c : cases) {
        SoundRecipe recipe;
        std::string error;
        EXPECT_FALSE(SoundRecipe::FromJson(c.recipe, recipe, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nwanted: " << c.error;
    }
}

TEST(SoundRecipeTest, FolderLoadKeepsTheGoodFilesAndNamesTheBadOnes) {
    TempFolder folder;
    folder.Write("good.json", R"({"layers": [{"wave": "sine", "frequency": 200, "duration": 0.1}]})");
    folder.Write("broken.json", R"({"layers": [{"wave": "sine", )");
    folder.Write("wrong.json", R"({"layers": [{"wave": "sine", "duration": 0.1}]})");
    folder.Write("notes.txt", "not a recipe");
    // An ordinary JSON object keeps one value for a key, so the repeat has to be noticed while the
    // text is being parsed. It is reported ahead of the empty layer list.
    folder.Write("twice.json", R"({"peak": 0.5, "layers": [], "peak": 0.6})");
    fs::create_directories(folder.path / "x.json");  // once an uncaught stream failure

    std::vector<SoundRecipe> recipes;
    std::vector<std::string> errors;
    EXPECT_FALSE(SoundRecipe::LoadFolder(folder.path, recipes, errors));
    ASSERT_EQ(recipes.size(), 1u);
    // The JSON carries no name: the clip is called after its file, without the extension.
    EXPECT_EQ(recipes[0].name, "good");
    // Four of the six entries are reported: the good recipe and the text file are not. The errors
    // come in order of file name, not in the order the files were written above.
    ASSERT_EQ(errors.size(), 4u);
    // The broken text is 29 characters long, so column 30 is the place just past its end.
    EXPECT_EQ(errors[0], (folder.path / "broken.json").string() +
                             ": /: not valid JSON at line 1, column 30: the text ends before the data does");
    EXPECT_EQ(errors[1], (folder.path / "twice.json").string() + ": /peak: the key \"peak\" appears twice in one object");
    EXPECT_EQ(errors[2], (folder.path / "wrong.json").string() + ": /layers/0/frequency: missing");
    EXPECT_EQ(errors[3], (folder.path / "x.json").string() + ": /: is a folder, not a sound recipe file");

    // Emptied so that the count below covers the next call alone.
    errors.clear();
    EXPECT_FALSE(SoundRecipe::LoadFolder(folder.path / "absent", recipes, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("absent: /: cannot list the sound recipes"), std::string::npos) << errors[0];
}
