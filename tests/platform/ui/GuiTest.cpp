// Immediate labels: queued in OnGUI, drawn over everything at the top-left
// rectangle given, then forgotten until queued again.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/Gui.h"
#include "platform/ui/RecordingBatch.h"
#include "support/TestEngine.h"

namespace {
TEST(Gui, DrawsQueuedLabelsOnceAtTheirTopLeftRectangle) {
    TestEngine t;
    Fonts fonts(t.engine.log);
    Gui gui(&fonts);
    GuiStyle style;
    style.fontSize = 38.0f;
    style.textColor = {1, 0, 0, 1};
    gui.Label({0, 0, 540, 38}, "debug line", style);
    EXPECT_EQ(gui.PendingCount(), 1u);
    RecordingBatch batch({540, 960});
    gui.DrawOverlay(t.scene, batch);
    ASSERT_EQ(batch.quads.size(), 9u) << "one quad per letter";
    const auto [lo, hi] = batch.Bounds();
    EXPECT_GT(lo.y, 960.0f - 38.0f - 12.0f) << "in the top strip of the picture";
    EXPECT_LE(hi.y, 960.0f + 4.0f);
    EXPECT_EQ(batch.quads[0].v[0].color, Color(1, 0, 0, 1));
    // What the frame showed stays readable; the queue starts empty again.
    EXPECT_EQ(gui.PendingCount(), 0u);
    ASSERT_EQ(gui.DrawnCount(), 1u);
    EXPECT_EQ(gui.DrawnText(0), "debug line");
    EXPECT_EQ(gui.DrawnStyle(0).fontSize, 38.0f);
    RecordingBatch next;
    gui.DrawOverlay(t.scene, next);
    EXPECT_TRUE(next.quads.empty());
    EXPECT_EQ(gui.DrawnCount(), 0u);
}
}  // namespace
