// The flash meter on made-up frames: which alternations count as flashes,
// how fast they must come, and how much of the screen they cover.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "FlashMeter.h"

namespace {
/// One second and a half at 60 frames a second of a 10 x 10 picture whose
/// left `columns` columns show `colour(frame)` and the rest stay mid grey.
FlashMeter::Result Measure(int columns, const std::function<std::array<std::uint8_t, 3>(int)>& colour) {
    FlashMeter meter(60);
    for (int f = 0; f < 90; ++f) {
        CapturedFrame frame;
        frame.width = frame.height = 10;
        frame.rgb.assign(300, 128);
        const auto c = colour(f);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < columns; ++x)
                for (int k = 0; k < 3; ++k) frame.rgb[3 * (y * 10 + x) + k] = c[k];
        EXPECT_TRUE(meter.Add(frame));
    }
    return meter.Measure();
}
/// `on` for `period / 2` frames, then `off`, over and over.
std::function<std::array<std::uint8_t, 3>(int)> Blink(int period, std::array<std::uint8_t, 3> on,
                                                       std::array<std::uint8_t, 3> off) {
    return [=](int f) { return (f % period) < period / 2 ? on : off; };
}
}  // namespace

TEST(FlashMeter, CountsFastOpposingChangesOverTheirShareOfTheScreen) {
    const std::array<std::uint8_t, 3> white{255, 255, 255}, black{0, 0, 0}, red{230, 0, 0}, grey{118, 118, 118},
        lightGrey{128, 128, 128}, pale{250, 250, 250}, paler{235, 235, 235};
    struct Case {
        const char* what;
        int columns;
        std::function<std::array<std::uint8_t, 3>(int)> colour;
        double general, red;
    };
    const Case cases[] = {
        {"white and black 10 times a second over half", 5, Blink(6, white, black), 0.5, 0.0},
        {"the same over a fifth", 2, Blink(6, white, black), 0.2, 0.0},
        {"white and black 2 times a second", 5, Blink(30, white, black), 0.0, 0.0},
        {"a luminance change under a tenth", 5, Blink(6, grey, lightGrey), 0.0, 0.0},
        {"two bright states, the darker above 0.8", 5, Blink(6, pale, paler), 0.0, 0.0},
        {"saturated red and black 10 times a second", 5, Blink(6, red, black), 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FlashMeter::Result r = Measure(c.columns, c.colour);
        EXPECT_NEAR(r.generalShare, c.general, 1e-9);
        EXPECT_NEAR(r.redShare, c.red, 1e-9);
    }
}

TEST(FlashMeter, RefusesAFrameOfAnotherSize) {
    FlashMeter meter(60);
    CapturedFrame a, b;
    a.width = a.height = 2;
    a.rgb.assign(12, 0);
    b.width = 3;
    b.height = 2;
    b.rgb.assign(18, 0);
    EXPECT_TRUE(meter.Add(a));
    EXPECT_FALSE(meter.Add(b));
    EXPECT_EQ(meter.Measure().frames, 1);
}
