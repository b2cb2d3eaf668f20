// How many voices the shipped sounds stack in the busiest play, against the
// number a sound source keeps: a source must never cut one of its own sounds.
#include <gtest/gtest.h>

#include <cstdio>

#include "FeedbackRig.h"
#include "app/assets/GameAssets.h"
#include "platform/audio/SoundRecipe.h"
#include "support/RepositoryAssets.h"

TEST(VoiceStack, TheBusiestFireRunNeverFillsASource) {
    GameAssets assets;
    AssetReport report;
    ASSERT_TRUE(LoadGameAssets(RepositoryAssets(), assets, report)) << report.ToString();
    FeedbackRig rig(assets.tuning.feedbackManager.minSecondsInterval,
                    assets.tuning.audioManager.chromaticScaleDecayTime);
    // The rig's stand-in clips carry the same names: take the rendered ones by hand.
    std::vector<SoundRecipe> recipes;
    std::vector<std::string> errors;
    ASSERT_TRUE(SoundRecipe::LoadFolder(RepositoryAssets() / "sounds", recipes, errors)) << errors.front();
    auto shipped = [&](const char* name) -> const AudioClip* {
        for (const SoundRecipe& r : recipes)
            if (r.name == name) return &rig.audio->AddClip(r);
        ADD_FAILURE() << "no shipped sound " << name;
        return nullptr;
    };
    AudioManager& am = *rig.audioManager;
    am.SetLevelCompletedClip(shipped("win"));
    am.SetLevelFailedClip(shipped("death"));
    am.SetFireballClip(shipped("fire"));
    am.SetExitFeverClip(shipped("feverLost"));
    am.SetBlockDestroyedClip(shipped("note"));
    rig.t.scene.AddSystem(*rig.audio);  // the voices run their course as frames pass

    int mostNotes = 0, mostShort = 0;
    auto frame = [&] {
        rig.t.Frames(1);
        int notes = 0, shortSounds = 0;
        for (const auto& v : rig.audio->Recorder()->ActiveVoices()) {
            notes += v.source == rig.scale ? 1 : 0;
            shortSounds += v.source == rig.shortSounds ? 1 : 0;
        }
        mostNotes = std::max(mostNotes, notes);
        mostShort = std::max(mostShort, shortSounds);
    };
    // Fire, then a block smashed in every frame for eight seconds (the scale climbs to its top
    // and wraps), then a death block ends the fever, the next fire and a death, then a win.
    for (int run = 0; run < 2; ++run) {
        rig.feedback->OnEnterFireMode();
        for (int i = 0; i < 8 * 60; ++i) {
            rig.feedback->OnNeutralBlockHitted();
            frame();
        }
        rig.feedback->OnDeathBlockHitted();
        rig.feedback->OnDeathConeHitted();
        frame();
    }
    rig.feedback->OnLevelFailed();
    rig.feedback->OnLevelPassed();
    for (int i = 0; i < 120; ++i) frame();

    std::printf("shipped sounds stack at most %d notes and %d one-shots on a source (it keeps %d)\n", mostNotes,
                mostShort, AudioSource::kMaxVoices);
    EXPECT_GT(mostNotes, 1) << "the notes layer";
    EXPECT_LT(mostNotes + mostShort, AudioSource::kMaxVoices) << "nothing is stopped, on a source or the device";
}
