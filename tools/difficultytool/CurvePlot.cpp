// CurvePlot: a small software plot: lines, dots and stb_easy_font text.
#include "CurvePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "platform/render/PngEncoder.h"
#include "platform/render/Texture.h"

#define STB_EASY_FONT_IMPLEMENTATION
#include <stb/stb_easy_font.h>

namespace {
// Draws difficulty rows as a graph in memory and writes it as a PNG. PlotCurve first scans the
// rows for the strengths and the axis ranges, then draws the grid, axes and labels, then one pair
// of curves per strength, win rate on the left axis and seconds on the right. Lines, boxes and
// text all come down to Canvas::Dot, which clips to the picture. The canvas keeps its top row
// first, so the rows are turned over when copied into the Texture for the encoder.
constexpr int W = 960, H = 540;
// Margins for the axis labels and the legend; they leave a plot area of 800 by 400 pixels.
constexpr int LEFT = 80, RIGHT = 80, TOP = 70, BOTTOM = 70;

struct Rgb {
    std::uint8_t r, g, b;
};
// Colour-blind-safe pairs (Okabe and Ito): one per strength.
constexpr Rgb kColours[] = {{230, 159, 0}, {0, 114, 178}, {0, 158, 115}, {204, 121, 167}, {86, 180, 233}};
constexpr Rgb kInk{40, 40, 40}, kGrid{225, 225, 225}, kPaper{255, 255, 255};

struct Canvas {
    std::vector<Rgb> pixels = std::vector<Rgb>(static_cast<std::size_t>(W * H), kPaper);  // top row first

    // Drops anything outside the picture, so the callers above it need no bounds checks of their
    // own.
    void Dot(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < W && y < H) pixels[static_cast<std::size_t>(y * W + x)] = c;
    }
    // Both corners are included and may come in either order: x from 0 to 3 fills four columns.
    void Box(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Dot(x, y, c);
    }
    /// A line `thickness` pixels wide; with `dash` > 0, drawn `dash` pixels on, `dash` off.
    void Line(float x0, float y0, float x1, float y1, Rgb c, int thickness, int dash = 0) {
        const float length = std::hypot(x1 - x0, y1 - y0);
        // Two samples per pixel of length leave no gaps in a slanted line. At least one step keeps
        // the division below defined when both ends coincide.
        const int steps = std::max(1, static_cast<int>(length * 2.0f));
        for (int i = 0; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            // Numbers the stretches of `dash` pixels along the line and skips the odd ones: with
            // dash 6, pixels 0 to 5 are drawn and 6 to 11 left out.
            if (dash > 0 && static_cast<int>(f * length / static_cast<float>(dash)) % 2 == 1) continue;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * f));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * f));
            // Integer halves give the exact width for odd and even values: 3 covers x - 1 to x +
            // 1, 2 covers x - 1 to x, and 1 covers x alone.
            Box(x - thickness / 2, y - thickness / 2, x + (thickness - 1) / 2, y + (thickness - 1) / 2, c);
        }
    }
    /// Text with its top left at (x, y), `scale` pixels per font unit.
    void Text(float x, float y, const std::string& text, Rgb c, int scale = 2) {
        // At 64 bytes per quad this holds 1024 quads; longer text is cut off. Being static, it is
        // shared by all calls, so text cannot be drawn from two threads at once.
        static char buffer[64 * 1024];
        const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
        const float* v = reinterpret_cast<const float*>(buffer);
        for (int q = 0; q < quads; ++q) {
            // Four vertices of 16 bytes (x, y, z, colour) per quad.
            const float* a = v + q * 16;
            // Two vertices of four floats further on is the third one, the corner opposite the
            // first.
            const float* b = a + 8;
            // Box includes its far edge, hence the - 1: a quad from 0 to 1 at scale 2 fills pixels
            // 0 and 1 and does not run into its neighbour.
            Box(static_cast<int>(x + a[0] * static_cast<float>(scale)), static_cast<int>(y + a[1] * static_cast<float>(scale)),
                static_cast<int>(x + b[0] * static_cast<float>(scale)) - 1, static_cast<int>(y + b[1] * static_cast<float>(scale)) - 1, c);
        }
    }
    float TextWidth(const std::string& text, int scale = 2) const {
        return static_cast<float>(stb_easy_font_width(const_cast<char*>(text.c_str())) * scale);
    }
};

// The pattern must take exactly one double; a result over 31 characters is cut short.
std::string Format(const char* pattern, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}
}  // namespace

// Returns what the PNG writer returns, with `error` passed on to it. Empty rows still give a
// picture, with one level on the axis, 20 seconds at the top and no curves.
bool PlotCurve(const std::vector<DifficultyRow>& rows, const std::filesystem::path& file, std::string& error) {
    std::set<float> strengths;
    int maxLevel = 1;
    // Starting at 10 keeps the scale above zero and lets negative medians, which stand for no
    // time, drop out of the maximum.
    float maxSeconds = 10.0f;
    for (const DifficultyRow& r : rows) {
        strengths.insert(r.strength);
        maxLevel = std::max(maxLevel, r.level);
        maxSeconds = std::max(maxSeconds, r.medianSecondsToWin);
    }
    // Rounds up to a multiple of 20, so each quarter is a multiple of 5: 47 becomes 60, labelled
    // 0, 15, 30, 45 and 60.
    maxSeconds = std::ceil(maxSeconds / 20.0f) * 20.0f;  // four round steps on the right axis

    Canvas c;
    const float plotW = static_cast<float>(W - LEFT - RIGHT), plotH = static_cast<float>(H - TOP - BOTTOM);
    // Level 1 sits on the left axis and the last level on the right one: of 11 levels, level 6
    // lands at 80 + 800 * 5 / 10 = 480. A single level goes in the middle, which avoids dividing
    // by zero.
    auto X = [&](int level) {
        return static_cast<float>(LEFT) +
               (maxLevel > 1 ? plotW * static_cast<float>(level - 1) / static_cast<float>(maxLevel - 1) : plotW / 2);
    };
    // Pixel rows count downwards, so the value is subtracted from 1: a rate of 1 is at y = 70 and
    // a rate of 0 at y = 470.
    auto YRate = [&](float rate) { return static_cast<float>(TOP) + plotH * (1.0f - rate); };
    auto YSeconds = [&](float s) { return static_cast<float>(TOP) + plotH * (1.0f - s / maxSeconds); };

    // Grid and axes.
    for (int i = 0; i <= 4; ++i) {
        // One grid line serves both axes, because each is divided into quarters of its own range.
        const float y = YRate(static_cast<float>(i) / 4.0f);
        c.Line(static_cast<float>(LEFT), y, static_cast<float>(W - RIGHT), y, kGrid, 1);
        const std::string rate = Format("%.2f", i / 4.0);
        c.Text(static_cast<float>(LEFT) - 10.0f - c.TextWidth(rate), y - 6.0f, rate, kInk);
        const std::string secs = Format("%.0f", maxSeconds * static_cast<float>(i) / 4.0f);
        c.Text(static_cast<float>(W - RIGHT) + 10.0f, y - 6.0f, secs, kInk);
    }
    c.Line(static_cast<float>(LEFT), static_cast<float>(TOP), static_cast<float>(LEFT), static_cast<float>(H - BOTTOM), kInk, 2);
    c.Line(static_cast<float>(W - RIGHT), static_cast<float>(TOP), static_cast<float>(W - RIGHT), static_cast<float>(H - BOTTOM), kInk, 2);
    c.Line(static_cast<float>(LEFT), static_cast<float>(H - BOTTOM), static_cast<float>(W - RIGHT), static_cast<float>(H - BOTTOM), kInk, 2);
    // Thins out the labels on long axes. With 25 levels the ticks are 1, 5, 10, 15, 20 and 25;
    // level 1 is kept although it is no multiple of the step.
    const int tick = maxLevel > 20 ? 5 : maxLevel > 10 ? 2 : 1;
    for (int level = 1; level <= maxLevel; ++level) {
        if (level != 1 && level % tick != 0) continue;
        const std::string text = std::to_string(level);
        c.Line(X(level), static_cast<float>(H - BOTTOM), X(level), static_cast<float>(H - BOTTOM + 6), kInk, 2);
        c.Text(X(level) - c.TextWidth(text) / 2, static_cast<float>(H - BOTTOM + 12), text, kInk);
    }
    const std::string xLabel = "level";
    c.Text(static_cast<float>(LEFT) + plotW / 2 - c.TextWidth(xLabel) / 2, static_cast<float>(H - 30), xLabel, kInk);
    c.Text(10.0f, 8.0f, "win rate (solid, left)", kInk);
    const std::string right = "median seconds to win (dashed, right)";
    c.Text(static_cast<float>(W) - 10.0f - c.TextWidth(right), 8.0f, right, kInk);

    // One colour per strength: the win rate solid with dots, the time dashed.
    int index = 0;
    float legendX = static_cast<float>(LEFT) + 10.0f;
    // The set runs in ascending order, so colours go by rank among the strengths present, not by
    // the strength itself.
    for (float s : strengths) {
        // Starts again at the first colour from the sixth strength on.
        const Rgb colour = kColours[static_cast<std::size_t>(index++) % std::size(kColours)];
        // Puts the rows in order of level, whatever their order in the input. If a strength has
        // the same level twice, the later row replaces the earlier. The pointers refer into
        // `rows`, which is not changed here.
        std::map<int, const DifficultyRow*> line;
        for (const DifficultyRow& r : rows)
            if (r.strength == s) line[r.level] = &r;
        const DifficultyRow* previous = nullptr;
        for (const auto& [level, r] : line) {
            if (previous) {
                c.Line(X(previous->level), YRate(previous->winRate), X(level), YRate(r->winRate), colour, 3);
                // A negative median has no place on the axis, so a piece is drawn only between two
                // levels that both have one. For 12, -1, 15 no dashed piece appears at all, while
                // the win rate line carries on.
                if (previous->medianSecondsToWin >= 0 && r->medianSecondsToWin >= 0)
                    c.Line(X(previous->level), YSeconds(previous->medianSecondsToWin), X(level),
                           YSeconds(r->medianSecondsToWin), colour, 2, 6);
            }
            const int x = static_cast<int>(X(level)), y = static_cast<int>(YRate(r->winRate));
            // A 7 by 7 marker, which also makes a strength with a single level visible.
            c.Box(x - 3, y - 3, x + 3, y + 3, colour);
            previous = r;
        }
        const std::string label = "strength " + Format("%.2f", s);
        c.Box(static_cast<int>(legendX), TOP - 22, static_cast<int>(legendX) + 14, TOP - 12, colour);
        c.Text(legendX + 20.0f, static_cast<float>(TOP - 24), label, kInk);
        // The text starts 20 pixels after the swatch, so 50 leaves a gap of 30 before the next
        // entry. The legend does not wrap; what runs past the right edge is clipped.
        legendX += c.TextWidth(label) + 50.0f;
    }

    Texture picture(W, H, TextureFormat::RGBA8);
    std::vector<std::uint8_t>& out = picture.MutablePixels();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Rgb p = c.pixels[static_cast<std::size_t>(y * W + x)];
            // Canvas row 0 goes to the last row, 539, of the texture, at four bytes per pixel.
            std::uint8_t* d = &out[static_cast<std::size_t>(((H - 1 - y) * W + x) * 4)];  // bottom row first
            d[0] = p.r, d[1] = p.g, d[2] = p.b, d[3] = 255;
        }
    return WritePng(file, picture, false, error);
}
