// Interface layout: anchors, pivots, sizes and the canvas's scale to the picture.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace {
// A canvas on a picture of a chosen size. The default of 1080 by 1920 gives scale 2, so expected
// pixel boxes are twice the layout units.
struct LayoutFixture : TestEngine {
    Canvas* canvas = nullptr;
    LayoutFixture(int width = 1080, int height = 1920) {
        engine.screen.SetSize(width, height);
        canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
    }
    // Makes an element under the given parent, or directly under the canvas when there is none.
    RectTransform& Add(Transform* parent = nullptr) {
        GameObject& o = scene.CreateObject("Element", parent ? parent : &canvas->GetTransform());
        return o.AddComponent<RectTransform>();
    }
    // The element's picture-pixel box: (x0, y0, x1, y1).
    static glm::vec4 Box(const RectTransform& rt) {
        // The third component of 1 lets the matrix's translation apply. Two opposite corners are
        // enough for an element that is not turned, and min and max put them in order even if the
        // matrix flips an axis. For a turned element this would be the box of one diagonal, so the
        // turning test uses Contains.
        const RectLayout l = rt.Layout();
        const glm::vec2 a = glm::vec2(l.toPixels * glm::vec3(l.min, 1.0f));
        const glm::vec2 b = glm::vec2(l.toPixels * glm::vec3(l.max, 1.0f));
        return {glm::min(a, b), glm::max(a, b)};
    }
};

// Checks each component by itself, so a failure names the edge that is off: 0 and 1 are the low x
// and y, 2 and 3 the high ones.
void ExpectBox(glm::vec4 actual, glm::vec4 expected, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 0.01f) << what << " component " << i;
}

TEST(CanvasScale, FollowsThePictureAgainstTheReference) {
    struct Row {
        glm::vec2 picture;
        float match;
        float scale;
    };
    // The reference is 540 by 960. In the last row the ratios are 1080 / 540 = 2 and 480 / 960 =
    // 0.5; their base-2 logarithms, 1 and -1, average to 0, so the scale is 1. A plain average
    // would give 1.25.
    for (const Row& r : {Row{{1080, 1920}, 0.5f, 2.0f},    // same aspect: any match
                         Row{{1080, 960}, 0.0f, 2.0f},     // by width
                         Row{{1080, 960}, 1.0f, 1.0f},     // by height
                         Row{{1080, 480}, 0.5f, 1.0f}}) {  // twice as wide, half as high: log blend
        LayoutFixture f;
        f.canvas->SetMatchWidthOrHeight(r.match);
        // The picture is passed in, so the fixture's own screen size plays no part in the result.
        EXPECT_NEAR(f.canvas->ScaleFactor(r.picture), r.scale, 1e-4f) << r.picture.x << "x" << r.picture.y;
    }
}

TEST(RectTransform, PlacesByAnchorsPivotSizeAndPosition) {
    struct Row {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        glm::vec4 box;  // picture pixels on a 1080x1920 picture (canvas scale 2)
    };
    // Boxes are worked out in canvas units, 540 by 960, then doubled. Centred: 100 wide about 270
    // is 220 to 320, so 440 to 640 in pixels. When the anchors are apart, sizeDelta is added to
    // the span between them: 540 - 40 = 500 wide, centred, is 20 to 520, so 40 to 1040.
    const Row rows[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {440, 910, 640, 1010}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {20, 1780, 220, 1880}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {40, 40, 1040, 1880}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 30}, {0, 60, 1080, 220}},
        {"pivot right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {100, 100}, {0, 0}, {340, 860, 540, 1060}},
    };
    for (const Row& r : rows) {
        LayoutFixture f;
        RectTransform& rt = f.Add();
        rt.SetAnchors(r.anchorMin, r.anchorMax);
        rt.SetPivot(r.pivot);
        rt.SetSizeDelta(r.sizeDelta);
        rt.SetAnchoredPosition(r.position);
        ExpectBox(LayoutFixture::Box(rt), r.box, r.what);
    }
}

TEST(RectTransform, NestsScalesAndMovesWithItsTransform) {
    LayoutFixture f;
    RectTransform& panel = f.Add();
    panel.Place({0.5f, 0.5f}, {200, 200});
    RectTransform& child = f.Add(&panel.GetTransform());
    // Stretched, the child takes its size from the panel: 200 units are 400 pixels about (540,
    // 960).
    child.Stretch();
    ExpectBox(LayoutFixture::Box(child), {340, 760, 740, 1160}, "stretched over its parent");
    // The anchored position is the Transform's local position.
    panel.GetTransform().SetLocalPosition({50.0f, 0.0f, 0.0f});
    EXPECT_EQ(panel.AnchoredPosition(), glm::vec2(50.0f, 0.0f));
    // Fifty units are 100 pixels at scale 2, and the child shifts with the panel without being
    // touched itself.
    ExpectBox(LayoutFixture::Box(child), {440, 760, 840, 1160}, "moved with its parent");
    // Scale about the pivot.
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // The earlier move still holds, so the centre stays at x 640 while the width halves from 400
    // to 200 pixels.
    ExpectBox(LayoutFixture::Box(child), {540, 860, 740, 1060}, "scaled about the pivot");
}

TEST(RectTransform, HitTestsFollowTurns) {
    LayoutFixture f;
    RectTransform& bar = f.Add();
    bar.Place({0.5f, 0.5f}, {200, 20});
    // Contains takes picture pixels. The bar reaches 200 pixels to each side of the centre but
    // just 20 up and down, so a point 190 away is inside along x and outside along y; a quarter
    // turn swaps the two.
    EXPECT_TRUE(bar.Contains({540 + 190, 960}));
    EXPECT_FALSE(bar.Contains({540, 960 + 190}));
    bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(bar.Contains({540 + 190, 960}));
    EXPECT_TRUE(bar.Contains({540, 960 + 190}));
}
}  // namespace
