// The shipped sounds as they layer in play: a fire run of rising notes over the whoosh, ending in a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "feedback/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundRecipe.h"

#include "support/RepositoryAssets.h"

namespace {

std::filesystem::path SoundsFolder() { return RepositoryAssets() / "sounds"; }

/// Mixes one-shots the way a sound source plays them: every voice of a source
/// reads its clip at the source's current pitch, and past kMaxVoices the
/// oldest makes room.
struct Mixer {
    struct Voice {
        const std::vector<float>* clip;
        double position;  // samples into the clip
    };
    struct Source {
        float pitch = 1.0f;
        std::vector<Voice> voices;
    };
    int rate;
    std::vector<float> out;

    void Play(Source& source, const std::vector<float>& clip) {
        if (static_cast<int>(source.voices.size()) == AudioSource::kMaxVoices)
            source.voices.erase(source.voices.begin());
        source.voices.push_back({&clip, 0.0});
    }
    void Run(float seconds, std::initializer_list<Source*> sources) {
        for (int n = static_cast<int>(seconds * rate); n > 0; --n) {
            float sum = 0.0f;
            for (Source* s : sources) {
                for (Voice& v : s->voices) {
                    const auto i = static_cast<std::size_t>(v.position);
                    if (i + 1 < v.clip->size()) {
                        const float f = static_cast<float>(v.position - i);
                        sum += (*v.clip)[i] * (1 - f) + (*v.clip)[i + 1] * f;
                    }
                    v.position += s->pitch;
                }
            }
            out.push_back(sum);
        }
    }
};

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
    Mixer mix{recipes.front().sampleRate, {}};
    Mixer::Source shortSounds, scale;
    mix.Play(shortSounds, fire);
    mix.Run(0.3f, {&shortSounds, &scale});
    for (int semitone = 1; semitone <= 30; ++semitone) {
        scale.pitch = AudioManager::PitchOf(semitone);
        mix.Play(scale, note);
        mix.Run(0.08f, {&shortSounds, &scale});
    }
    mix.Play(shortSounds, win);
    mix.Run(1.5f, {&shortSounds, &scale});

    float loudest = 0.0f;
    for (float s : mix.out) loudest = std::max(loudest, std::abs(s));
    EXPECT_LT(loudest, 0.95f) << "layered sounds must leave headroom";
    EXPECT_GT(loudest, 0.5f) << "and still be heard";
}
