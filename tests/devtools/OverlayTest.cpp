// The developer overlays: the strip they draw in, what each one shows, which
// label Instance names, and that drawing them every frame allocates nothing.
#include <gtest/gtest.h>

#include <string>

#include "devtools/DebugLabel.h"
#include "devtools/FPSDisplay.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Gui.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {
// A headless engine whose immediate labels are kept, so a test reads what was drawn.
struct Overlay : TestEngine {
    NullRenderer renderer;
    // One Gui serves twice: as a pass of the renderer and as the engine's registered Gui. What a
    // component draws through the engine therefore lands in the same object the test reads back.
    Gui gui{nullptr};

    explicit Overlay(int width = 540, int height = 960) {
        engine.screen.SetSize(width, height);
        renderer.AddPass(gui);
        engine.Register<Gui>(&gui);
        scene.AddSystem(renderer);
    }
    template <typename T>
    T& Add(const char* name) {
        return scene.CreateObject(name).AddComponent<T>();
    }
    // Copies the texts in draw order, so tests can compare the order as well as the content.
    std::vector<std::string> Drawn() const {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < gui.DrawnCount(); ++i) texts.emplace_back(gui.DrawnText(i));
        return texts;
    }
};
}  // namespace

TEST(DevOverlays, BothDrawInAStripOfTwoPercentOfTheScreenHeight) {
    struct Case {
        int width, height;
        float strip;
    };
    // The strip is two percent of the height with the fraction dropped: 1920 gives 38.4, so 38,
    // and 960 gives 19.2, so 19. The last case tells cutting from rounding, since 149 gives 2.98
    // and must still come out as 2.
    const Case cases[] = {{1080, 1920, 38.0f}, {540, 960, 19.0f}, {320, 149, 2.0f}};
    const Color gold{1.0f, 0.8f, 0.1f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Overlay t(c.width, c.height);
        DebugLabel& label = t.Add<DebugLabel>("Debug");
        label.SetTextColor(gold);
        label.Print("hello");
        t.Add<FPSDisplay>("FPS").SetTextColor(gold);
        t.Frames(1);
        ASSERT_EQ(t.gui.DrawnCount(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            // Both overlays use the same full-width strip at the top left, and the font is as tall
            // as the strip.
            EXPECT_EQ(t.gui.DrawnRect(i), glm::vec4(0.0f, 0.0f, static_cast<float>(c.width), c.strip));
            const GuiStyle& style = t.gui.DrawnStyle(i);
            EXPECT_EQ(style.fontSize, c.strip);
            EXPECT_EQ(style.alignment, TextAnchor::UpperLeft);
            EXPECT_EQ(style.textColor, gold);
        }
    }
}

TEST(DevOverlays, DebugLabelShowsItsTextUntilCleared) {
    Overlay t;
    DebugLabel& label = t.Add<DebugLabel>("Debug");
    t.Frames(1);
    EXPECT_TRUE(t.Drawn().empty()) << "nothing printed yet";
    label.Print("speed 4.2");
    // Two frames still leave a single entry, so the drawn list covers the latest frame and does
    // not pile up.
    t.Frames(2);
    EXPECT_EQ(t.Drawn(), std::vector<std::string>{"speed 4.2"});
    label.Print("");
    t.Frames(1);
    EXPECT_EQ(t.Drawn(), std::vector<std::string>{""}) << "an empty message is an empty line";
    label.Clear();
    t.Frames(1);
    EXPECT_TRUE(t.Drawn().empty());
}

TEST(DevOverlays, TheLastLabelMadeIsTheInstanceAndEachKeepsItsOwnText) {
    Overlay t;
    DebugLabel& first = t.Add<DebugLabel>("First");
    DebugLabel& second = t.Add<DebugLabel>("Second");
    t.scene.Start();
    EXPECT_EQ(DebugLabel::Instance, &second);
    first.Print("mine");
    // Reaches the second label and leaves the first one's text as it was.
    DebugLabel::Instance->Print("through Instance");
    t.Frames(1);
    EXPECT_EQ(t.Drawn(), (std::vector<std::string>{"mine", "through Instance"}));

    // Destruction is deferred, so Instance is read only after a frame has run. It then becomes
    // null and does not fall back to the first label, which is still alive. One more frame is run
    // before checking that the destroyed label's text is no longer drawn.
    t.scene.Destroy(second.GetGameObject());
    t.Frames(1);  // it goes at the end of this frame
    EXPECT_EQ(DebugLabel::Instance, nullptr) << "never a label that is gone";
    t.Frames(1);
    EXPECT_EQ(t.Drawn(), std::vector<std::string>{"mine"});
}

TEST(DevOverlays, FPSDisplaySmoothsTheRealFrameTime) {
    struct Case {
        int frames;
        float timeScale;
        float frame;  // seconds each frame really lasts
        const char* text;
    };
    // The reading starts at zero and moves a tenth of the way to the real frame time each frame.
    // One frame of 16.67 ms gives 1.67 ms, shown as 1.7, and the rate is taken from that smoothed
    // time: 1 / 0.00167 s is 600 fps. After 300 frames the remaining gap is far below the digits
    // shown. A zero reading shows 0 fps.
    const Case cases[] = {
        {0, 1.0f, 1.0f / 60.0f, "0.0 ms (0 fps)"},    // nothing measured yet
        {1, 1.0f, 1.0f / 60.0f, "1.7 ms (600 fps)"},  // a tenth of the way to 1/60 s
        {300, 1.0f, 1.0f / 60.0f, "16.7 ms (60 fps)"},  // settled
        {300, 0.0f, 1.0f / 60.0f, "16.7 ms (60 fps)"},  // frozen game time does not change the reading
        {300, 1.0f, 0.25f, "250.0 ms (4 fps)"},  // slower than the clock's cap on what the game is told
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Overlay t;
        FPSDisplay& fps = t.Add<FPSDisplay>("FPS");
        t.engine.clock.SetTimeScale(c.timeScale);
        t.engine.clock.SetFixedFrameDelta(c.frame);
        t.scene.Start();
        t.Frames(c.frames);
        EXPECT_EQ(fps.Text(), c.text);
        // Without a frame nothing has been drawn, so that case can check only the text.
        if (c.frames > 0) {
            EXPECT_EQ(t.Drawn(), std::vector<std::string>{c.text});
        }
    }
}

TEST(DevOverlays, DrawingEveryFrameAllocatesNothing) {
    Overlay t;
    DebugLabel& label = t.Add<DebugLabel>("Debug");
    t.Add<FPSDisplay>("FPS");
    label.Print("frame 000");
    // Lets first-use allocations happen before the counting scope opens.
    t.Frames(3);
    alloc_count::Scope scope;
    for (int i = 0; i < 30; ++i) {
        // The text changes on every pass but keeps the length of the first one, so both printing
        // and drawing are covered without the message growing.
        label.Print(i % 2 ? "frame 001" : "frame 002");
        t.Frames(1);
    }
    EXPECT_EQ(scope.Count(), 0u);
}
