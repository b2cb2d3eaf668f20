#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Clock.h"

TEST(Clock, ScaledTimeFreezesAtScaleZeroButUnscaledGoesOn) {
    Clock clock;
    clock.Advance(0.02f);
    clock.SetTimeScale(0.0f);
    clock.Advance(0.02f);
    EXPECT_FLOAT_EQ(clock.Time(), 0.02f);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.02f);
    EXPECT_EQ(clock.FrameCount(), 2);
}

// Ticks are the replays' time: the tick a frame is in, whatever the refresh
// rate, and exactly one a frame at fixed 60 Hz frames, however long the run.
TEST(Clock, TicksFollowUnscaledTimeAtEveryRefreshRate) {
    struct Case {
        int hz;
        int frames;
        std::vector<long> ticks;  // after each of the first frames
    };
    const Case cases[] = {
        {30, 4, {2, 4, 6, 8}},
        {60, 4, {1, 2, 3, 4}},
        {90, 6, {1, 2, 2, 3, 4, 4}},
        {120, 6, {1, 1, 2, 2, 3, 3}},
        {144, 12, {1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        Clock clock;
        clock.SetFixedFrameDelta(1.0f / static_cast<float>(c.hz));
        clock.SetTimeScale(0.0f);  // ticks are unscaled time
        std::vector<long> seen;
        for (int i = 0; i < c.frames; ++i) {
            clock.Advance(0.0f);
            seen.push_back(clock.TickCount());
        }
        EXPECT_EQ(seen, c.ticks) << c.hz << " Hz";
        // Ten minutes later the count still matches the time (to the tick: a
        // frame of 1/144 s is not exact in float): nothing gained or lost.
        for (long i = c.frames; i < 600L * c.hz; ++i) clock.Advance(0.0f);
        EXPECT_NEAR(clock.TickCount(), 600L * 60, 1) << c.hz << " Hz";
    }

    Clock sixty;
    sixty.SetFixedFrameDelta(1.0f / 60.0f);
    for (long i = 0; i < 60L * 60 * 60 * 3; ++i) sixty.Advance(0.0f);  // three hours
    EXPECT_EQ(sixty.TickCount(), sixty.FrameCount());
}
