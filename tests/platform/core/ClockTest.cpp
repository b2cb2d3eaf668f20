#include <gtest/gtest.h>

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
