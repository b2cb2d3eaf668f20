#include "app/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "app/assets/GameAssets.h"
#include "platform/render/PngEncoder.h"

namespace {
constexpr int SUPERSAMPLE = 4;  // samples per pixel edge: smooth edges at 16 px too

/// Where the layers of the picture are, in icon units (0..1, y up).
struct Layout {
    float corner = 0.18f;           // rounded corner radius of the backdrop
    float wallBottom = 0.56f;       // the block wall's lower edge
    float wallTop = 0.74f;          // its upper edge
    float gapHalf = 0.13f;          // half the gap the ball aims for
    float ballX = 0.5f, ballY = 0.42f, ballRadius = 0.105f;
    float trailLength = 0.3f;
};

bool InsideRoundedSquare(float x, float y, float r) {
    const float cx = std::clamp(x, r, 1.0f - r), cy = std::clamp(y, r, 1.0f - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

Color Over(Color below, Color above) {
    const float a = above.a;
    return {below.r * (1 - a) + above.r * a, below.g * (1 - a) + above.g * a, below.b * (1 - a) + above.b * a,
            below.a + a * (1 - below.a)};
}

/// The colour of one sample of the icon.
Color Sample(float x, float y, const GameAssets& assets, const Layout& l) {
    if (!InsideRoundedSquare(x, y, l.corner)) return Colors::Clear;
    const auto& themes = assets.tuning.themeManager;
    const auto& theme = themes.themes.empty() ? themes.tempReplacement : themes.themes.front();
    Color c = glm::mix(theme.BackgroundBottomColor, theme.BackgroundTopColor, y);
    c.a = 1;

    // The wall: blocks each side of the gap, the outer one on the left a death block.
    if (y >= l.wallBottom && y <= l.wallTop && std::abs(x - 0.5f) >= l.gapHalf) {
        const float cell = l.wallTop - l.wallBottom;
        const float local = std::fmod(std::abs(x - 0.5f) - l.gapHalf, cell) / cell;
        const bool seam = local > 0.92f;  // a thin dark line between blocks keeps them readable
        Color block = (x < 0.5f - l.gapHalf - cell) ? themes.deathBlocksColor : themes.tempReplacement.ObstaclesColor;
        block.a = 1;
        if (y > l.wallTop - cell * 0.18f) block = glm::mix(block, Colors::White, 0.35f);  // lit top face
        c = seam ? glm::mix(block, Colors::Black, 0.35f) : block;
    }

    // The fire trail: a tapering flame below the ball.
    const float below = l.ballY - y;
    if (below > 0 && below < l.trailLength) {
        const float t = below / l.trailLength;
        const float half = l.ballRadius * (1.0f - t) * 0.95f;
        if (std::abs(x - l.ballX) < half) {
            Color flame = glm::mix(Color{1.0f, 0.82f, 0.25f, 1}, Color{0.9f, 0.25f, 0.0f, 1}, t);
            flame.a = 1.0f - t;
            c = Over(c, flame);
        }
    }

    // The ball, with a soft highlight up and left.
    const float dx = x - l.ballX, dy = y - l.ballY;
    if (dx * dx + dy * dy <= l.ballRadius * l.ballRadius) {
        Color ball = assets.look.ball.color;
        ball.a = 1;
        const float hx = dx + l.ballRadius * 0.35f, hy = dy - l.ballRadius * 0.35f;
        const float shine = std::max(0.0f, 1.0f - std::sqrt(hx * hx + hy * hy) / (l.ballRadius * 0.8f));
        c = glm::mix(ball, Colors::White, shine * 0.6f);
    }
    return c;
}
}  // namespace

Texture PaintAppIcon(int size, const GameAssets& assets) {
    Texture icon(size, size, TextureFormat::RGBA8, "AppIcon");
    const Layout layout;
    const float samples = SUPERSAMPLE * SUPERSAMPLE;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Premultiplied average, so the transparent corners do not darken the edge.
            glm::vec4 sum{0};
            for (int sy = 0; sy < SUPERSAMPLE; ++sy) {
                for (int sx = 0; sx < SUPERSAMPLE; ++sx) {
                    const float x = (px + (sx + 0.5f) / SUPERSAMPLE) / size;
                    const float y = (py + (sy + 0.5f) / SUPERSAMPLE) / size;
                    const Color c = Sample(x, y, assets, layout);
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            }
            const float alpha = sum.a / samples;
            const glm::vec3 rgb = alpha > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0);
            icon.SetPixel(px, py, Color(rgb, alpha));  // row 0 is the bottom: y runs up as in Sample
        }
    }
    return icon;
}

bool WriteAppIcons(const std::filesystem::path& dir, const std::string& iconName, const GameAssets& assets,
                   std::string& error) {
    for (const int size : APP_ICON_SIZES) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path apps = dir / "hicolor" / folder / "apps";
        std::error_code made;
        std::filesystem::create_directories(apps, made);
        if (made) {
            error = apps.string() + ": cannot be made: " + made.message();
            return false;
        }
        if (!WritePng(apps / (iconName + ".png"), PaintAppIcon(size, assets), true, error)) return false;
    }
    return true;
}
