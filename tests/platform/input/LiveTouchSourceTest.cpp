// Tests of the live touch source, driven by synthetic SDL events (no window).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/input/LiveTouchSource.h"
#include "support/AllocationCounter.h"

namespace {

// A 600 x 1000 window with a 540 x 960 picture centred in it.
const Viewport kView{30.0f, 20.0f, 540.0f, 960.0f, 540, 960};

// SDL_Event is a union, so it is cleared whole before the finger fields are set; otherwise unset
// members would hold garbage. The x and y are fractions of the window, with y growing downward as
// SDL reports it.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = 0;
    return e;
}

// Normalised window coordinates of a picture pixel (origin bottom left).
glm::vec2 At(float px, float py) {
    // Adds the left bar and flips y. Picture pixel (100, 200) becomes (130 / 600, 780 / 1000),
    // about (0.217, 0.78).
    return {(30.0f + px) / 600.0f, (20.0f + 960.0f - py) / 1000.0f};
}

// Pairs the source with its frame counter: events sent between two calls of Poll belong to the
// same frame.
struct Source {
    LiveTouchSource live;
    long frame = 0;
    void Send(Uint32 type, SDL_FingerID finger, glm::vec2 at) {
        live.HandleEvent(Finger(type, finger, at.x, at.y), kView);
    }
    std::vector<Touch> Poll() {
        std::array<Touch, 5> out{};
        const int n = live.Poll(++frame, out);
        // Keeps just the touches that were written, so the size of the result is the touch count.
        return {out.begin(), out.begin() + n};
    }
};

// Positions go to window fractions and back in floats, so they are compared within a thousandth of
// a pixel.
void ExpectNear(glm::vec2 got, glm::vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

}  // namespace

TEST(LiveTouchSourceTest, AFingerBeginsRestsMovesAndEnds) {
    Source s;
    EXPECT_TRUE(s.Poll().empty());
    s.Send(SDL_FINGERDOWN, 7, At(100, 200));
    auto t = s.Poll();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    // The source hands out its own small numbers; SDL's finger id, 7 here, does not show.
    EXPECT_EQ(t[0].fingerId, 0);
    ExpectNear(t[0].position, {100, 200}, "began");

    t = s.Poll();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
    ExpectNear(t[0].deltaPosition, {0, 0}, "rest");

    s.Send(SDL_FINGERMOTION, 7, At(110, 210));
    // Two motions in one frame merge into one touch. Its delta runs from the last polled position,
    // (100, 200) to (130, 250), and not from the motion just before, which would give (20, 40).
    s.Send(SDL_FINGERMOTION, 7, At(130, 250));
    t = s.Poll();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    ExpectNear(t[0].position, {130, 250}, "moved");
    ExpectNear(t[0].deltaPosition, {30, 50}, "moved since the last frame");

    // Mouse events are not read: the mouse arrives as a finger.
    SDL_Event mouse;
    std::memset(&mouse, 0, sizeof mouse);
    mouse.type = SDL_MOUSEBUTTONDOWN;
    s.live.HandleEvent(mouse, kView);

    // Lifts at a new place, so the ended touch also has to carry the last bit of movement, 10
    // pixels to the right.
    s.Send(SDL_FINGERUP, 7, At(140, 250));
    t = s.Poll();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    ExpectNear(t[0].position, {140, 250}, "ended");
    ExpectNear(t[0].deltaPosition, {10, 0}, "ended");
    EXPECT_TRUE(s.Poll().empty());
}

TEST(LiveTouchSourceTest, PositionsMapThroughTheLetterboxToPicturePixels) {
    const struct {
        glm::vec2 normalized;
        glm::vec2 picture;
    } cases[] = {
        {{0.5f, 0.5f}, {270.0f, 480.0f}},    // the centre
        {{0.05f, 0.98f}, {0.0f, 0.0f}},      // the picture's bottom left
        {{0.95f, 0.02f}, {540.0f, 960.0f}},  // its top right
        {{0.0f, 0.0f}, {-30.0f, 980.0f}},    // on the bars: outside the picture
    };
    // For example (0.05, 0.98) is window pixel (30, 980) from the top left; less the 30 pixel bar,
    // and counted up from the picture's bottom edge, it is (0, 0). Points on the bars are not
    // clamped to the picture.
    for (const auto& c : cases) {
        Source s;
        s.Send(SDL_FINGERDOWN, 1, c.normalized);
        const auto t = s.Poll();
        ASSERT_EQ(t.size(), 1u);
        ExpectNear(t[0].position, c.picture, "mapped");
    }
}

TEST(LiveTouchSourceTest, ATapWithinOneFrameBeginsThenEnds) {
    Source s;
    s.Send(SDL_FINGERDOWN, 3, At(50, 60));
    // The lift arrives before the first touch was polled. It has to wait a frame, and the next
    // press of the same SDL finger becomes a separate touch beside it.
    s.Send(SDL_FINGERUP, 3, At(50, 60));
    s.Send(SDL_FINGERDOWN, 3, At(80, 90));  // the same finger again, still within the frame
    auto t = s.Poll();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_EQ(t[1].phase, TouchPhase::Began);
    ExpectNear(t[1].position, {80, 90}, "second tap");
    t = s.Poll();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_EQ(t[1].phase, TouchPhase::Stationary);
}

TEST(LiveTouchSourceTest, LosingFocusCancelsFingersThatAreDown) {
    SDL_Event focus;
    std::memset(&focus, 0, sizeof focus);
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event background;
    std::memset(&background, 0, sizeof background);
    background.type = SDL_APP_WILLENTERBACKGROUND;

    // Three ways to lose the fingers: the window loses focus, the app goes to the background, or
    // the caller cancels directly.
    for (int how = 0; how < 3; ++how) {
        Source s;
        s.Send(SDL_FINGERDOWN, 1, At(10, 10));
        s.Poll();
        // Leaves a move unreported, so the test also shows that the cancel wins over it.
        s.Send(SDL_FINGERMOTION, 1, At(20, 20));
        if (how == 0) s.live.HandleEvent(focus, kView);
        if (how == 1) s.live.HandleEvent(background, kView);
        if (how == 2) s.live.CancelAll();
        auto t = s.Poll();
        ASSERT_EQ(t.size(), 1u) << how;
        EXPECT_EQ(t[0].phase, TouchPhase::Canceled) << how;
        // The finger, still on the glass, reports nothing more.
        s.Send(SDL_FINGERMOTION, 1, At(30, 30));
        s.Send(SDL_FINGERUP, 1, At(30, 30));
        EXPECT_TRUE(s.Poll().empty()) << how;
    }
}

TEST(LiveTouchSourceTest, FingersComeOutOldestFirstWithTheLowestFreeIds) {
    Source s;
    s.Send(SDL_FINGERDOWN, 100, At(1, 1));
    s.Send(SDL_FINGERDOWN, 200, At(2, 2));
    s.Poll();
    s.Send(SDL_FINGERUP, 100, At(1, 1));
    // Reports the lift of finger 100, after which id 0 can be given out again.
    s.Poll();
    s.Send(SDL_FINGERDOWN, 300, At(3, 3));  // takes id 0 again, but is the newest
    auto t = s.Poll();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].fingerId, 1);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(t[1].fingerId, 0);
    EXPECT_EQ(t[1].phase, TouchPhase::Began);

    // More fingers than the frame has room for: the oldest ones are written,
    // and none of this allocates.
    alloc_count::Scope scope;
    // Twenty more fingers on top of the two that are down; those beyond the limit are dropped.
    for (int f = 0; f < 20; ++f) s.Send(SDL_FINGERDOWN, 1000 + f, At(5, 5));
    EXPECT_EQ(s.live.FingerCount(), LiveTouchSource::kMaxFingers);
    std::array<Touch, 3> few{};
    // Polls the source directly, because the helper's Poll builds a vector and would spoil the
    // allocation count.
    EXPECT_EQ(s.live.Poll(9, few), 3);
    EXPECT_EQ(scope.Count(), 0u);
    // Id 1 is SDL finger 200, the oldest one still down.
    EXPECT_EQ(few[0].fingerId, 1);
}

TEST(LiveTouchSourceTest, HintsMakeTheMouseAFingerAndFingersNoMouse) {
    LiveTouchSource::ConfigureHints();
    // The two hints go together: the mouse produces finger events, while real fingers produce no
    // mouse events, so a press does not arrive twice.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "1");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
}
