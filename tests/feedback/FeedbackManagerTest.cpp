// Feedback: each game moment's sound and haptic pattern under the player's switches, and the block-hit
// throttle.
#include <gtest/gtest.h>

#include <optional>

#include "FeedbackRig.h"
#include "support/AllocationCounter.h"
#include "support/PostedAfterFrame.h"

namespace {

// Drives FeedbackManager through each game moment and reads what reached the recording audio and
// haptics. A moment passes through the two stored switches and then goes to the AudioManager for
// its clip or scale note and to the haptics service for its pattern. Neutral block hits also pass
// a throttle on game time, so tests set the clock before calling them. The table of moments drives
// both the full switch check and the run without services.
struct Moment {
    const char* name;
    void (FeedbackManager::*call)();
    const char* clip;  // nullptr: silent
    bool onScale;      // played on the note source, else on the short-sounds source
    std::optional<HapticPattern> pattern;
};

// A row added here is covered by both tests that walk the table. The smoke moment has a pulse but
// no clip, and the checkpoint has neither, so they show that silence is kept even with both
// switches on.
const Moment MOMENTS[] = {
    {"OnEnterSmokeMode", &FeedbackManager::OnEnterSmokeMode, nullptr, false, HapticPattern::LightImpact},
    {"OnEnterFireMode", &FeedbackManager::OnEnterFireMode, "fire", false, HapticPattern::MediumImpact},
    {"OnDeathConeHitted", &FeedbackManager::OnDeathConeHitted, "feverLost", false,
     HapticPattern::MediumImpact},
    {"OnDeathBlockHitted", &FeedbackManager::OnDeathBlockHitted, "feverLost", false,
     HapticPattern::MediumImpact},
    {"OnNeutralBlockHitted", &FeedbackManager::OnNeutralBlockHitted, "note", true,
     HapticPattern::LightImpact},
    {"OnLevelPassed", &FeedbackManager::OnLevelPassed, "win", false, HapticPattern::Success},
    {"OnLevelFailed", &FeedbackManager::OnLevelFailed, "death", false, HapticPattern::Failure},
    {"OnCheckpointPassed", &FeedbackManager::OnCheckpointPassed, nullptr, false, std::nullopt},
};

}  // namespace

// Every moment runs under all four switch settings, each with a fresh rig, so the recorded lists
// hold that one call and nothing from an earlier case.
TEST(FeedbackManager, EachMomentPlaysItsSoundAndPatternAsTheSwitchesAllow) {
    for (const Moment& m : MOMENTS) {
        for (const bool sound : {true, false}) {
            for (const bool vibration : {true, false}) {
                SCOPED_TRACE(std::string(m.name) + (sound ? " sound on" : " sound off") +
                             (vibration ? ", vibration on" : ", vibration off"));
                FeedbackRig rig;
                rig.feedback->SetAudioEnabled(sound);
                rig.feedback->SetVibrationEnabled(vibration);
                rig.At(1.0f);  // past the first block-hit interval
                (rig.feedback->*m.call)();

                if (sound && m.clip) {
                    ASSERT_EQ(rig.ClipNames(), std::vector<std::string>{m.clip});
                    EXPECT_EQ(rig.Sounds()[0].source, m.onScale ? rig.scale : rig.shortSounds);
                } else {
                    EXPECT_TRUE(rig.Sounds().empty());
                }
                if (vibration && m.pattern) {
                    // The false is the flag passed along with the pattern; true would mean the
                    // plain-vibration fall-back was used.
                    const std::vector<RecordingHaptics::Played> expected{{*m.pattern, false}};
                    EXPECT_EQ(rig.haptics.PlayedPatterns(), expected) << "no plain-vibration fall-back";
                } else {
                    EXPECT_TRUE(rig.haptics.PlayedPatterns().empty());
                }
            }
        }
    }
}

// In the browser a frame's sounds and pulses start in the task after it, in
// order, the scale's pitch as the frame set it; a pause drops those still
// waiting, as the moment they answered is gone.
TEST(FeedbackManager, WithAnAfterFrameTheFramesSoundsAndPulsesComeAfterItAndAPauseDropsThem) {
    // The same three moments run twice, differing only in whether the application is paused
    // between the frame and its posted tasks.
    for (const bool pauseFirst : {false, true}) {
        SCOPED_TRACE(pauseFirst ? "paused before the task" : "the task runs");
        PostedAfterFrame later;  // outlives the scene
        FeedbackRig rig;
        rig.t.engine.Register<AfterFrame>(&later);
        rig.At(1.0f);
        rig.feedback->OnEnterFireMode();
        rig.feedback->OnNeutralBlockHitted();
        rig.feedback->OnLevelPassed();
        EXPECT_TRUE(rig.haptics.PlayedPatterns().empty()) << "a pulse played in the frame";
        EXPECT_TRUE(rig.Sounds().empty()) << "a sound played in the frame";
        // Three sounds and three pulses still make two tasks: each kind is gathered over the frame
        // and posted once.
        EXPECT_EQ(later.posted.size(), 2u) << "one task each for the frame's sounds and its pulses";

        if (pauseFirst) rig.t.scene.SetApplicationPaused(true);
        // The tasks run after a pause as well; they must find nothing left to play.
        later.RunPosted();
        if (pauseFirst) {
            EXPECT_TRUE(rig.haptics.PlayedPatterns().empty());
            EXPECT_TRUE(rig.Sounds().empty());
            continue;
        }
        const std::vector<RecordingHaptics::Played> pulses{{HapticPattern::MediumImpact, false},
                                                           {HapticPattern::LightImpact, false},
                                                           {HapticPattern::Success, false}};
        EXPECT_EQ(rig.haptics.PlayedPatterns(), pulses);
        EXPECT_EQ(rig.ClipNames(), (std::vector<std::string>{"fire", "note", "win"}));
        // The note keeps its own source when it is delayed, so its pitch does not reach the fire
        // and win clips around it.
        EXPECT_EQ(rig.Sounds()[1].source, rig.scale);
    }
}

// A missing key counts as on, and so does exactly 1. Any other number, such as 2 or -1, counts as
// off, so the stored value is not treated as a plain true or false.
TEST(FeedbackManager, SwitchesLiveInThePrefsAndOnlyAStoredOneIsOn) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    for (const Case c :
         {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        FeedbackRig rig;
        Prefs& prefs = rig.t.engine.prefs;
        if (c.stored) {
            prefs.SetInt("audio", *c.stored);
            prefs.SetInt("vibr", *c.stored);
        }
        EXPECT_EQ(rig.feedback->AudioEnabled(), c.on);
        EXPECT_EQ(rig.feedback->VibrationEnabled(), c.on);
        EXPECT_EQ(prefs.HasKey("audio"), c.stored.has_value()) << "reading writes nothing";
    }

    FeedbackRig rig;
    Prefs& prefs = rig.t.engine.prefs;
    rig.feedback->SetAudioEnabled(false);
    rig.feedback->SetVibrationEnabled(true);
    // The default of 7 is a value neither switch writes, so getting 0 and 1 back proves that both
    // keys were stored.
    EXPECT_EQ(prefs.GetInt("audio", 7), 0);
    EXPECT_EQ(prefs.GetInt("vibr", 7), 1);
    prefs.SetInt("audio", 1);  // changed behind its back: not cached
    EXPECT_TRUE(rig.feedback->AudioEnabled());
}

TEST(FeedbackManager, BlockHitsAreThrottledOnGameTimeAndNothingElseIs) {
    FeedbackRig rig(0.1f);
    // With an interval of 0.1 s, the hit at 1.00 plays, 1.05 is too soon, 1.10 plays and 1.12 is
    // too soon. The dropped hit at 1.05 must not restart the interval, or 1.10 would be dropped as
    // well.
    for (const float at : {1.00f, 1.05f, 1.10f, 1.12f}) {
        rig.At(at);
        rig.feedback->OnNeutralBlockHitted();
    }
    EXPECT_EQ(rig.ClipNames(), (std::vector<std::string>{"note", "note"})) << "at 1.00 and 1.10 only";
    EXPECT_EQ(rig.Patterns(),
              (std::vector<HapticPattern>{HapticPattern::LightImpact, HapticPattern::LightImpact}));
    EXPECT_NEAR(rig.feedback->LastFeedbackTime(), 1.10f, 1e-4f);

    // Frozen game time keeps the throttle shut however long the frames run.
    rig.t.engine.clock.SetTimeScale(0.0f);
    // Three seconds of frames pass, but at time scale 0 game time stays at about 1.10, still
    // inside the interval.
    for (int i = 0; i < 30; ++i) rig.t.engine.clock.Advance(0.1f);
    rig.feedback->OnNeutralBlockHitted();
    EXPECT_EQ(rig.Sounds().size(), 2u);

    // The other moments answer every call, even at the same instant; the sound
    // source plays one clip once a frame, so two calls in one frame are heard once.
    rig.feedback->OnDeathBlockHitted();
    rig.feedback->OnDeathBlockHitted();
    rig.feedback->OnEnterSmokeMode();
    rig.feedback->OnEnterSmokeMode();
    // Two notes and one "feverLost": the second death hit falls in the same frame, and smoke has
    // no clip.
    EXPECT_EQ(rig.Sounds().size(), 3u);
    rig.NextFrame();
    rig.feedback->OnDeathBlockHitted();
    EXPECT_EQ(rig.Sounds().size(), 4u);
    // Pulses have no once-a-frame limit: two from the notes, two death hits, two smokes and the
    // last death hit make seven.
    EXPECT_EQ(rig.haptics.PlayedPatterns().size(), 7u);
}

// The throttle sits before the switches: a hit that passes it takes the interval even when nothing
// is heard or felt, while the scale moves only for a note that is played.
TEST(FeedbackManager, AThrottledHitWithSoundOffStillRestartsTheIntervalButLeavesTheScale) {
    FeedbackRig rig(0.1f);
    rig.feedback->SetAudioEnabled(false);
    rig.feedback->SetVibrationEnabled(false);
    rig.At(2.0f);
    rig.audioManager->PlayFireballClip();  // as on entering fire
    // Drops the fireball from the record, so the empty check below speaks only of block hits.
    rig.audio->Recorder()->ClearPlayed();
    rig.feedback->OnNeutralBlockHitted();
    EXPECT_NEAR(rig.feedback->LastFeedbackTime(), 2.0f, 1e-4f);
    EXPECT_EQ(rig.audioManager->BlockSemitone(), 0);

    rig.feedback->SetAudioEnabled(true);
    rig.At(2.05f);
    rig.feedback->OnNeutralBlockHitted();
    EXPECT_TRUE(rig.Sounds().empty()) << "still inside the interval the silent hit began";
    rig.At(2.1f);
    rig.feedback->OnNeutralBlockHitted();
    // The first audible hit is semitone 1; had the silent hit climbed too, this would be 2.
    EXPECT_EQ(rig.audioManager->BlockSemitone(), 1);
}

// Built without the rig, so the scene has no audio manager and at first no haptics. Every moment
// in the table must get through that.
TEST(FeedbackManager, WithoutAHapticsServiceOrAnAudioManagerMomentsPassQuietly) {
    TestEngine t;
    auto& feedback = t.scene.CreateObject("Feedback").AddComponent<FeedbackManager>();
    t.scene.Start();
    for (const Moment& m : MOMENTS) (feedback.*m.call)();

    RecordingHaptics late;  // a service that comes after the scene started is still found
    t.engine.Register<Haptics>(&late);
    feedback.OnLevelPassed();
    EXPECT_EQ(late.PlayedPatterns().size(), 1u);
}

TEST(FeedbackManager, AFireRunOfBlockHitsAllocatesNothing) {
    struct CountingHaptics : Haptics {  // the recording one grows its list
        int played = 0;
        void OnPlay(HapticPattern, bool) override { ++played; }
    } haptics;
    // At 1/60 s a frame, an interval of 0.08 s lets every fifth hit through, since four frames
    // make only 0.067 s. 300 frames therefore give about 60 notes, enough for the check for more
    // than 50.
    FeedbackRig rig(0.08f, 0.6f);
    rig.t.engine.Register<Haptics>(&haptics);
    rig.feedback->Awake();  // finds the new service, as at creation
    rig.At(1.0f);
    rig.feedback->OnEnterFireMode();
    rig.feedback->OnNeutralBlockHitted();  // first use warms up whatever is lazy
    // Counting starts only after a fire and a note have played, so one-time set-up is left out and
    // the run itself must allocate nothing.
    alloc_count::Scope scope;
    for (int frame = 0; frame < 300; ++frame) {
        rig.t.Frames(1);
        rig.feedback->OnNeutralBlockHitted();
        // Adds a one-shot clip at frames 99, 199 and 299, so the short-sounds path is measured
        // along with the scale.
        if (frame % 100 == 99) rig.feedback->OnDeathBlockHitted();
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_GT(rig.Sounds().size(), 50u);
    // The counts can match because each moment used here has both a clip and a pattern. Adding
    // smoke, which only pulses, would break the equality.
    EXPECT_EQ(haptics.played, static_cast<int>(rig.Sounds().size()));
}
