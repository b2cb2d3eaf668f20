// The shipped sounds as they layer in play: a fire run of rising notes over the whoosh, ending in a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "feedback/AudioManager.h"
#include "platform/audio/OfflineMix.h"
#include "platform/audio/SoundRecipe.h"

#include "support/RepositoryAssets.h"

namespace {

std::filesystem::path SoundsFolder() { return RepositoryAssets() / "sounds"; }

}  // namespace

TEST(SoundMix, AFireRunOfNotesOverTheWhooshAndThenTheWinStaysClearOfClipping) {
    std::vector<SoundRecipe> recipes;
    std::vector<std::string> errors;
    ASSERT_TRUE(SoundRecipe::LoadFolder(SoundsFolder(), recipes, errors)) << errors.front();
    auto clip = [&](const char* name) {
        const auto found =
            std::find_if(recipes.begin(), recipes.end(), [&](const auto& r) { return r.name == name; });
        EXPECT_NE(found, recipes.end()) << name;
        std::vector<float> samples;
        if (found != recipes.end())
            for (std::int16_t s : found->Render()) samples.push_back(s / 32768.0f);
        return samples;
    };
    const std::vector<float> fire = clip("fire"), note = clip("note"), win = clip("win");
    ASSERT_FALSE(HasFailure());

    // The quickest run play allows: a note every block-hit interval (about 0.08 s), from the bottom of the
    // scale.
    OfflineMix mix(recipes.front().sampleRate);
    const int shortSounds = mix.AddSource(), scale = mix.AddSource();
    mix.Play(shortSounds, 0.0f, fire, recipes.front().sampleRate);
    float t = 0.3f;
    for (int semitone = 1; semitone <= 30; ++semitone, t += 0.08f) {
        mix.SetPitch(scale, t, AudioManager::PitchOf(semitone));
        mix.Play(scale, t, note, recipes.front().sampleRate);
    }
    mix.Play(shortSounds, t, win, recipes.front().sampleRate);
    const std::vector<float> out = mix.Render();

    float loudest = 0.0f;
    for (float s : out) loudest = std::max(loudest, std::abs(s));
    EXPECT_LT(loudest, 0.891f) << "layered sounds stay below -1 dBFS";
    EXPECT_GT(loudest, 0.5f) << "and still be heard";
}
