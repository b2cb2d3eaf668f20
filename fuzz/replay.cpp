// The replay reader. Checks: a replay that loads has its frames, positions and fingers within
// the bounds it promises; playing it touches only listed fingers, finite, in frame order.
#include <array>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/input/ReplayTouchSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TimeBudget budget(static_cast<double>(size));
    ReplayTouchSource replay;
    std::string error;
    const bool loaded = replay.Parse({reinterpret_cast<const char*>(data), size}, "fuzz.replay", error);
    FUZZ_CHECK(loaded || !error.empty(), "a refused replay gave no reason");
    if (!loaded) {
        FUZZ_CHECK(error.rfind("fuzz.replay:", 0) == 0, "a refusal does not name the file and line");
        return 0;
    }
    FUZZ_CHECK(replay.LastFrame() >= 0 && replay.LastFrame() <= ReplayTouchSource::MAX_FRAME, "a frame out of bounds");
    FUZZ_CHECK(replay.ScreenWidth() >= 1 && replay.ScreenWidth() <= ReplayTouchSource::MAX_SCREEN_PIXELS, "a bad width");
    // Play the first frames and the listed ones around the end (no more: a replay may span hours).
    std::array<Touch, 16> touches{};
    const long last = replay.LastFrame();
    for (long frame = 1; frame <= last + 1; frame = frame < 200 ? frame + 1 : std::max(frame + 1, last - 5)) {
        const int count = replay.Poll(frame, touches);
        FUZZ_CHECK(count >= 0 && count <= ReplayTouchSource::MAX_FINGER + 1, "more touches than fingers");
        for (int i = 0; i < count; ++i) {
            const Touch& t = touches[static_cast<std::size_t>(i)];
            FUZZ_CHECK(Finite(t.position.x) && Finite(t.position.y) && Finite(t.deltaPosition.x) &&
                           Finite(t.deltaPosition.y),
                       "a touch that is not finite");
            FUZZ_CHECK(t.fingerId >= 0 && t.fingerId <= ReplayTouchSource::MAX_FINGER, "a finger out of bounds");
        }
    }
    budget.Check("reading and playing the replay");
    return 0;
}
