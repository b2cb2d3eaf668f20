// Tests of the haptics service: the recording backend, the rumble timing of
// the patterns, and the SDL rumble on a machine with nothing to rumble.
#include <gtest/gtest.h>

#include <SDL.h>

#include <stdexcept>
#include <vector>

#include "platform/haptics/RecordingHaptics.h"
#include "platform/haptics/RumbleHaptics.h"
#include "platform/haptics/SdlRumbleMotor.h"
#include "support/TestEngine.h"

namespace {

// Records the requests instead of buzzing, stamped with a time the test sets by hand. Set now
// before calling Update or Play, or the pulse is filed under the previous moment.
struct FakeMotor : RumbleMotor {
    struct Buzz {
        float at, low, high, seconds;
    };
    std::vector<Buzz> buzzes;
    float now = 0.0f;
    bool Rumble(float low, float high, float seconds) override {
        buzzes.push_back({now, low, high, seconds});
        return true;
    }
};

}  // namespace

TEST(HapticsTest, TheRecorderKeepsEveryPatternInOrder) {
    RecordingHaptics haptics;
    Haptics& service = haptics;
    service.Play(HapticPattern::LightImpact);
    service.Play(HapticPattern::MediumImpact, true);
    service.Play(HapticPattern::Success);
    service.Play(HapticPattern::Failure);
    const std::vector<RecordingHaptics::Played> expected = {{HapticPattern::LightImpact, false},
                                                            {HapticPattern::MediumImpact, true},
                                                            {HapticPattern::Success, false},
                                                            {HapticPattern::Failure, false}};
    EXPECT_EQ(haptics.PlayedPatterns(), expected);

    try {
        // The cast makes a value outside the known patterns. It must be refused before it is
        // recorded, which is why the count below is still 4.
        service.Play(static_cast<HapticPattern>(9));
        FAIL() << "an unknown pattern should be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "haptics: no pattern 9");
    }
    EXPECT_EQ(haptics.PlayedPatterns().size(), 4u);
}

TEST(HapticsTest, RumbleRendersEachPatternAsTimedPulses) {
    struct Case {
        HapticPattern pattern;
        int pulses;
    };
    for (const Case c : {Case{HapticPattern::LightImpact, 1}, Case{HapticPattern::MediumImpact, 1},
                         Case{HapticPattern::Success, 2}, Case{HapticPattern::Failure, 3}}) {
        FakeMotor motor;
        RumbleHaptics haptics(&motor);
        // Starting at 5 s rather than 0 shows that delays count from the moment of Play. Play
        // takes no time itself, so the Update before it tells the service what time it is.
        motor.now = 5.0f;
        haptics.Update(5.0f);
        haptics.Play(c.pattern);
        ASSERT_EQ(motor.buzzes.size(), 1u) << ToString(c.pattern) << ": the first pulse starts at once";
        // One second of frames at 60 a second gives the later pulses time to come due.
        for (int frame = 1; frame <= 60; ++frame) {
            motor.now = 5.0f + frame / 60.0f;
            haptics.Update(motor.now);
        }
        const auto pulses = RumbleHaptics::PulsesOf(c.pattern);
        ASSERT_EQ(motor.buzzes.size(), static_cast<std::size_t>(c.pulses)) << ToString(c.pattern);
        for (std::size_t i = 0; i < pulses.size(); ++i) {
            EXPECT_GE(motor.buzzes[i].at - 5.0f, pulses[i].delay - 1e-4f)
                << ToString(c.pattern) << " pulse " << i;
            // Pulses start on frame boundaries, so one can be late by less than a frame but not
            // early. One due after 0.11 s would miss frame 6 at 0.1 s and start on frame 7 at
            // about 0.117 s.
            EXPECT_LT(motor.buzzes[i].at - 5.0f, pulses[i].delay + 1.0f / 60.0f)
                << ToString(c.pattern) << " pulse " << i;
        }
    }
    // The patterns feel different: a light tap is shorter and softer than a medium one.
    const HapticPulse light = RumbleHaptics::PulsesOf(HapticPattern::LightImpact)[0];
    const HapticPulse medium = RumbleHaptics::PulsesOf(HapticPattern::MediumImpact)[0];
    EXPECT_LT(light.duration, medium.duration);
    EXPECT_LT(light.high, medium.high);
}

TEST(HapticsTest, ANewPatternReplacesWhatIsLeftOfTheLastOne) {
    FakeMotor motor;
    RumbleHaptics haptics(&motor);
    haptics.Play(HapticPattern::Failure);
    // Only the first of the three failure pulses has started by now, so two are still waiting when
    // the light tap comes in.
    motor.now = 0.05f;
    haptics.Update(0.05f);
    haptics.Play(HapticPattern::LightImpact);
    for (float t = 0.1f; t < 1.0f; t += 0.05f) {
        motor.now = t;
        haptics.Update(t);
    }
    // One failure pulse plus the light tap. Had the waiting pulses survived, the loop up to 1 s
    // would have brought them out as well.
    ASSERT_EQ(motor.buzzes.size(), 2u);
    EXPECT_FLOAT_EQ(motor.buzzes[1].seconds, RumbleHaptics::PulsesOf(HapticPattern::LightImpact)[0].duration);
}

TEST(HapticsTest, RumbleRunsOnWallClockTimeAsAFrameSystem) {
    FakeMotor motor;
    RumbleHaptics haptics(&motor);
    TestEngine t;
    t.scene.AddSystem(haptics);
    t.engine.clock.SetTimeScale(0.0f);  // a paused game still finishes its pattern
    // Runs the service once before Play, so that the pattern starts from a current time.
    t.Frames(1);
    haptics.Play(HapticPattern::Success);
    // Twelve frames are 0.2 s of real time, enough for both pulses. On scaled time, which stands
    // still here, the second would not come due and the count would stay at 1.
    t.Frames(12);
    EXPECT_EQ(motor.buzzes.size(), 2u);
}

TEST(HapticsTest, WithNoDeviceTheSdlRumbleDoesNothingQuietly) {
    TestEngine t;
    SdlRumbleMotor motor(&t.engine.log);
    // The expectations below hold only without hardware, so a machine that has a device skips
    // them.
    if (motor.HasDevice()) GTEST_SKIP() << "this machine has a rumble device";
    RumbleHaptics haptics(&motor);
    haptics.Play(HapticPattern::Failure);
    EXPECT_FALSE(motor.Rumble(1.0f, 1.0f, 0.1f));
    // A removal notice while no device is open must pass without effect and without a log entry.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    motor.HandleEvent(removed);
    EXPECT_TRUE(t.warnings.empty());
    EXPECT_TRUE(t.errors.empty());
}
