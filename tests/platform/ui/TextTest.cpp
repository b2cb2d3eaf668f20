// Fonts and text: loading DejaVu (and the errors for a missing or broken
// file), and laying text out in a rectangle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RecordingBatch.h"
#include "platform/ui/TextLayout.h"

namespace {
// The font shared by these tests, loaded on the first call. The statics last for the whole run,
// which keeps the returned reference valid, and the log is declared before the fonts that use it
// so that it is destroyed after them. A missing font throws, so callers need no null check.
const Font& Regular() {
    static Log log;
    static Fonts fonts(log);
    const Font* f = fonts.Regular();
    if (!f) throw std::runtime_error("DejaVu Sans is not installed");
    return *f;
}

TEST(Font, LoadsDejaVuIntoADistanceFieldAtlas) {
    const Font& font = Regular();
    EXPECT_EQ(font.Atlas().Format(), TextureFormat::R8);
    EXPECT_GT(font.Ascent(), 0.0f);
    // Heights are measured upward from the baseline, so the descent is negative.
    EXPECT_LT(font.Descent(), 0.0f);
    EXPECT_GT(font.MeasureLine("W", 48.0f), font.MeasureLine("i", 48.0f));
    // Width grows in exact proportion to size, so measuring does not round to whole pixels.
    EXPECT_FLOAT_EQ(font.MeasureLine("ab", 96.0f), 2.0f * font.MeasureLine("ab", 48.0f));
    EXPECT_TRUE(font.GetGlyph(0xE9).present) << "Latin-1 letters are in the atlas";
    // The address is compared: a missing character gives the very glyph of '?', so GetGlyph can
    // return a reference for it too.
    EXPECT_EQ(&font.GetGlyph(0x4E2D), &font.GetGlyph('?')) << "what the atlas lacks shows as '?'";
}

TEST(Font, NamesTheFileThatCannotBeRead) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto junk = dir / "not-a-font.ttf";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // Load opens the file.
    std::ofstream(junk) << "this is not a font";
    struct Row {
        std::filesystem::path file;
        const char* reason;
    };
    // One path has no file and the other has a file of the wrong kind. Each must fail with its own
    // reason, and with the path in the message.
    for (const Row& r : {Row{dir / "missing-font.ttf", "not found"}, Row{junk, "not a TrueType font"}}) {
        std::string error;
        EXPECT_EQ(Font::Load(r.file, error), nullptr);
        EXPECT_NE(error.find(r.file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(r.reason), std::string::npos) << error;
    }
}

TEST(Fonts, AMissingFaceWarnsOnceAndDrawsNothing) {
    std::vector<std::string> warnings;
    Log log;
    // The line arrives as a view, so it is copied into a string to be looked at after the call.
    log.SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Fonts fonts(log, "/nowhere/Regular.ttf", "/nowhere/Bold.ttf");
    EXPECT_EQ(fonts.Regular(), nullptr);
    // The second request must not warn again: the failure is remembered. The bold face is never
    // asked for, so it adds no warning either.
    EXPECT_EQ(fonts.Regular(), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("/nowhere/Regular.ttf"), std::string::npos);
    RecordingBatch batch;
    TextStyle style;
    // The font is null here, and DrawText has to accept that and add no quads.
    style.font = fonts.Regular();
    DrawText(batch, glm::mat3(1.0f), {0, 0, 100, 100}, "hello", style);
    EXPECT_TRUE(batch.quads.empty());
}

TEST(TextLayout, AlignsInItsRectangle) {
    TextStyle style;
    style.font = &Regular();
    style.size = 40.0f;
    const TextRect rect{0, 0, 400, 200};
    struct Row {
        TextAnchor anchor;
        float centreX;  // of the drawn text, relative to the rectangle
        float centreY;
    };
    // The centres of -1 are fillers: just the MiddleCenter row has its centre checked, the corner
    // rows are checked by their edges.
    for (const Row& r : {Row{TextAnchor::MiddleCenter, 200, 100}, Row{TextAnchor::UpperLeft, -1, -1},
                         Row{TextAnchor::LowerRight, -1, -1}}) {
        RecordingBatch batch;
        style.anchor = r.anchor;
        DrawText(batch, glm::mat3(1.0f), rect, "Hello", style);
        ASSERT_EQ(batch.quads.size(), 5u);
        const auto [lo, hi] = batch.Bounds();
        // Quads may reach up to 4 units past the sides of the rectangle.
        EXPECT_GE(lo.x, rect.x0 - 4);
        EXPECT_LE(hi.x, rect.x1 + 4);
        if (r.anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR((lo.x + hi.x) / 2, r.centreX, 6.0f);
            EXPECT_NEAR((lo.y + hi.y) / 2, r.centreY, 8.0f);
        } else if (r.anchor == TextAnchor::UpperLeft) {
            EXPECT_LT(lo.x, 10.0f);
            // y grows upward, so text in the upper corner ends near 200, the top of the rectangle.
            EXPECT_GT(hi.y, 190.0f);
        } else {
            EXPECT_GT(hi.x, 390.0f);
            EXPECT_LT(lo.y, 10.0f);
        }
    }
}

TEST(TextLayout, BreaksLinesAtNewlinesAndWrapsAtSpaces) {
    TextStyle style;
    style.font = &Regular();
    style.size = 20.0f;
    // The font gives its line height at BASE_SIZE, so it is scaled to the 20 used here.
    const float line = Regular().LineHeight() * 20.0f / Font::BASE_SIZE;
    const glm::vec2 one = MeasureText("one two three", style);
    const glm::vec2 two = MeasureText("one\ntwo", style);
    // Taking the difference leaves just the step from one line to the next, whatever height a
    // single line has.
    EXPECT_NEAR(two.y - one.y, line, 0.01f);
    EXPECT_NEAR(MeasureText("one\n", style).y, two.y, 0.01f) << "a trailing newline opens an empty line";
    style.wrap = true;
    // The limit comes from the measured text, so it suits the loaded font: too narrow for all
    // three words, wide enough that one break is enough.
    const glm::vec2 wrapped = MeasureText("one two three", style, one.x * 0.6f);
    EXPECT_NEAR(wrapped.y - one.y, line, 0.01f) << "wrapped onto two lines";
    EXPECT_LE(wrapped.x, one.x * 0.6f);
    // A word longer than the width overflows rather than vanishing or looping.
    RecordingBatch batch;
    // Five units hold no whole word and there is no space to break at, yet each of the 11 letters
    // still gets its quad.
    DrawText(batch, glm::mat3(1.0f), {0, 0, 5, 100}, "unbreakable", style);
    EXPECT_EQ(batch.quads.size(), 11u);
}

TEST(TextLayout, ReadsUtf8AndSurvivesBrokenBytes) {
    std::size_t i = 0;
    // The literal is split because a hex escape takes every hex digit that follows: written
    // together, \xA9a would be read as one escape.
    const std::string text =
        "\xC3\xA9"
        "a\xFF";
    // C3 gives the high bits 3 and A9 the low six, 0x29: 3 * 64 + 41 = 233, which is 0xE9. The
    // index moves on by both bytes.
    EXPECT_EQ(NextCodepoint(text, i), 0xE9);
    EXPECT_EQ(NextCodepoint(text, i), 'a');
    // FF cannot start a sequence; it shows as '?' and takes one byte, so the index ends exactly at
    // the size.
    EXPECT_EQ(NextCodepoint(text, i), '?');
    EXPECT_EQ(i, text.size());
    const std::string cut = "\xE2\x82";  // a sequence cut short
    i = 0;
    // E2 announces three bytes but two are present. Both calls still return '?'.
    EXPECT_EQ(NextCodepoint(cut, i), '?');
    EXPECT_EQ(NextCodepoint(cut, i), '?');
}
}  // namespace
