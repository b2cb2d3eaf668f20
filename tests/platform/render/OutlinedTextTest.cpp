// Text with a rim, drawn for real: white text on white shows only through its
// rim, the rim leaves the glyphs their own colour, and it fades with the text.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/OffscreenFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace {
constexpr Color RIM{0.04f, 0.05f, 0.09f, 0.92f};

struct Reading {
    float darkest = 1.0f, lightest = 0.0f;  // luminance over the text's box
};

/// "15" in bold white (at `opacity`) over a full-window `background`, with or without a rim.
Reading DrawScore(Color background, bool rim, float opacity) {
    OffscreenFixture f;
    if (!f.Open(270, 480)) return {};
    f.AddCamera({0, 10, -2}, {0, 0, 3}).SetBackgroundColor(background);
    GameObject& canvas = f.scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& back = f.scene.CreateObject("Back", &canvas.GetTransform());
    back.AddComponent<RectTransform>().Stretch();
    back.AddComponent<Image>().SetColor(background);
    GameObject& text = f.scene.CreateObject("Score", &canvas.GetTransform());
    text.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {320, 72});
    TextLabel& label = text.AddComponent<TextLabel>();
    label.SetText("15");
    label.SetFontSize(58.0f);
    label.SetFontStyle(FontStyle::Bold);
    label.SetColor({1.0f, 1.0f, 1.0f, opacity});
    if (rim) label.SetOutline(RIM);
    const Texture picture = f.Capture();
    Reading r;
    for (int y = 240 - 25; y < 240 + 25; ++y)
        for (int x = 135 - 50; x < 135 + 50; ++x) {
            const Color c = picture.GetPixel(x, y);
            const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
            r.darkest = std::min(r.darkest, luminance);
            r.lightest = std::max(r.lightest, luminance);
        }
    return r;
}
}  // namespace

TEST(OutlinedText, ReadsOverAnyBackgroundAndFadesWithItsText) {
    {
        OffscreenFixture probe;
        OPEN_OFFSCREEN_OR_SKIP(probe, 16, 16);
    }
    const Color white = Colors::White, black = Colors::Black;
    // Without a rim white text vanishes on white: the fault the rim mends.
    EXPECT_GT(DrawScore(white, false, 1.0f).darkest, 0.95f);
    const Reading onWhite = DrawScore(white, true, 1.0f);
    EXPECT_LT(onWhite.darkest, 0.15f) << "the rim shows on white";
    // On black the glyphs keep their own colour: the rim lies outside them.
    EXPECT_GT(DrawScore(black, true, 1.0f).lightest, 0.97f);
    // A fading text's rim fades with it.
    const Reading faded = DrawScore(white, true, 0.3f);
    EXPECT_GT(faded.darkest, onWhite.darkest + 0.4f);
    EXPECT_LT(faded.darkest, 0.95f);
}
