// Image: quads for simple, sliced and filled pictures.
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/QuadBatch.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace {
// A quad in the element's local units, with its texture coordinates.
struct LocalQuad {
    glm::vec2 p[4];
    glm::vec2 uv[4];
};

// An axis-aligned quad: p0 bottom left, p1 top right.
LocalQuad Box(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1) {
    return {{{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}},
            {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}}};
}

// Clips an axis-aligned quad to [lo, hi] along `axis`; false when nothing is left.
bool Clip(LocalQuad& q, int axis, float lo, float hi) {
    // Box puts the low corner at index 0 and the high corner at index 2, so these are the quad's
    // two ends along the axis.
    const float a = q.p[0][axis], b = q.p[2][axis];
    const float ua = q.uv[0][axis], ub = q.uv[2][axis];
    const float from = std::max(a, lo), to = std::min(b, hi);
    if (to <= from) return false;
    // Texture coordinates move with the cut, so the picture is cropped, not squeezed. A quad from
    // 0 to 10 with coordinates 0.2 to 0.6, cut at 5, gets 0.4 there. A quad without length keeps
    // its first coordinate, which avoids a division by zero.
    const auto remap = [&](float x) { return b > a ? ua + (ub - ua) * (x - a) / (b - a) : ua; };
    const float uFrom = remap(from), uTo = remap(to);
    for (int i = 0; i < 4; ++i) {
        // Which end a corner belongs to is settled before its position is overwritten, as the
        // texture coordinate below needs the same answer.
        const bool low = std::abs(q.p[i][axis] - a) < std::abs(q.p[i][axis] - b);
        q.p[i][axis] = low ? from : to;
        q.uv[i][axis] = low ? uFrom : uTo;
    }
    return true;
}
}  // namespace

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Draw(UiDrawContext& context, const RectLayout& layout, float opacity) {
    const Color color = DrawnColor(opacity);
    if (color.a <= 0.0f) return;
    glm::vec2 lo = layout.min, hi = layout.max;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 border{0.0f};
    glm::vec2 spriteSize{1.0f};
    if (m_sprite) {
        uvRect = m_sprite->UvRect();
        border = m_sprite->Border();
        spriteSize = {m_sprite->Rect().z, m_sprite->Rect().w};
    }
    // A 100 x 50 sprite in a 200 x 200 rectangle gets the smaller scale, 2, so it is drawn 200 x
    // 100 with 50 units free above and below. Slicing and filling below then work on this fitted
    // rectangle.
    if (m_preserveAspect && m_sprite && spriteSize.x > 0.0f && spriteSize.y > 0.0f) {
        const glm::vec2 size = hi - lo;
        const float scale = std::min(size.x / spriteSize.x, size.y / spriteSize.y);
        const glm::vec2 fitted = spriteSize * scale;
        lo += (size - fitted) * 0.5f;
        hi = lo + fitted;
    }

    LocalQuad quads[9];
    int count = 0;
    const glm::vec2 uv0{uvRect.x, uvRect.y}, uv1{uvRect.z, uvRect.w};
    // A Filled image takes the single quad even when its sprite has borders.
    if (m_type == ImageType::Sliced && m_sprite && border != glm::vec4(0.0f)) {
        // Border widths in local units, shrunk together when the rectangle is too small for them.
        glm::vec4 b = border / m_pixelsPerUnit;
        const glm::vec2 size = hi - lo;
        // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, so opposite
        // borders meet and never overlap.
        const float fitX = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1.0f;
        const float fitY = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1.0f;
        b.x *= fitX, b.z *= fitX, b.y *= fitY, b.w *= fitY;
        const float xs[4] = {lo.x, lo.x + b.x, hi.x - b.z, hi.x};
        const float ys[4] = {lo.y, lo.y + b.y, hi.y - b.w, hi.y};
        // Texture cuts use the sprite's full border in its own pixels, not the shrunk widths, so a
        // squeezed corner still shows its whole picture.
        const glm::vec2 uvPerPixel = (uv1 - uv0) / spriteSize;
        const float us[4] = {uv0.x, uv0.x + border.x * uvPerPixel.x, uv1.x - border.z * uvPerPixel.x, uv1.x};
        const float vs[4] = {uv0.y, uv0.y + border.y * uvPerPixel.y, uv1.y - border.w * uvPerPixel.y, uv1.y};
        // Pieces without width or height are left out: with only left and right borders, the top
        // and bottom rows vanish and three quads remain.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                if (xs[col + 1] > xs[col] && ys[row + 1] > ys[row])
                    quads[count++] = Box({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                                         {us[col + 1], vs[row + 1]});
    } else {
        quads[count++] = Box(lo, hi, uv0, uv1);
    }

    const QuadStyle style{
        m_sprite ? m_sprite->GetTexture() : nullptr,
        m_sprite && m_sprite->IsDistanceField() ? QuadShading::DistanceField : QuadShading::Textured,
        BlendMode::Alpha};
    auto emit = [&](const glm::vec2(&p)[4], const glm::vec2(&uv)[4]) {
        QuadVertex v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = {glm::vec3(glm::vec2(layout.toPixels * glm::vec3(p[i], 1.0f)), 0.0f), uv[i], color};
        context.batch.AddQuad(style, v);
    };

    if (m_type != ImageType::Filled) {
        for (int i = 0; i < count; ++i) emit(quads[i].p, quads[i].uv);
        return;
    }
    if (m_fillAmount <= 0.0f) return;
    if (m_fillMethod != FillMethod::Radial360) {
        const bool vertical = m_fillMethod == FillMethod::Vertical;
        const int axis = vertical ? 1 : 0;
        const float from = lo[axis], to = hi[axis], length = to - from;
        // An origin from the other axis counts as the near end: a horizontal fill set to Top or
        // Bottom starts at the left.
        const bool reversed = vertical ? m_fillOrigin == FillOrigin::Top : m_fillOrigin == FillOrigin::Right;
        // For a span of 0 to 200 filled to 0.25, the kept part is 0 to 50, or 150 to 200 when
        // reversed.
        const float clipLo = reversed ? to - length * m_fillAmount : from;
        const float clipHi = reversed ? to : from + length * m_fillAmount;
        for (int i = 0; i < count; ++i)
            if (Clip(quads[i], axis, clipLo, clipHi)) emit(quads[i].p, quads[i].uv);
        return;
    }
    // Radial: the swept part of the rectangle, cut into one polygon per quarter
    // turn (centre, edge point, the quarter's corner when swept, edge point).
    const glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    const glm::vec2 uvCentre = (uv0 + uv1) * 0.5f, uvHalf = (uv1 - uv0) * 0.5f;
    // Angles are in degrees, counter-clockwise from the right edge; 270, the bottom, stands unless
    // another origin replaces it.
    float start = 270.0f;
    if (m_fillOrigin == FillOrigin::Right) start = 0.0f;
    if (m_fillOrigin == FillOrigin::Top) start = 90.0f;
    if (m_fillOrigin == FillOrigin::Left) start = 180.0f;
    const float sweep = 360.0f * m_fillAmount;
    // The sweep is stored as a rising range whichever way it turns, so the loop below only walks
    // upwards. Clockwise from Top at 0.375 gives -45 to 90.
    const float a = m_clockwise ? start - sweep : start;
    const float b = m_clockwise ? start : start + sweep;
    // Pushes a direction out to the border of the square from -1 to 1: 0 degrees gives (1, 0) and
    // 45 degrees gives (1, 1). Multiplying by the half size later stretches this to the rectangle.
    auto edge = [](float degrees) {
        const float r = glm::radians(degrees);
        const glm::vec2 d{std::cos(r), std::sin(r)};
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    // Starts at the quarter turn holding the range's low end. For -45 to 90 the sectors begin at
    // -90 and 0, and the first is trimmed to -45 to 0.
    for (float sector = std::floor(a / 90.0f) * 90.0f; sector < b; sector += 90.0f) {
        const float s0 = std::max(a, sector), s1 = std::min(b, sector + 90.0f);
        if (s1 <= s0) continue;
        const glm::vec2 e0 = edge(s0), e1 = edge(s1);
        const float corner = sector + 45.0f;
        // Without the corner, the polygon would cut straight across it. When the corner is not
        // strictly inside the swept part, the last edge point is repeated and the quad becomes a
        // triangle.
        const glm::vec2 mid = (corner > s0 && corner < s1) ? edge(corner) : e1;
        const glm::vec2 n[4] = {{0.0f, 0.0f}, e0, mid, e1};
        glm::vec2 p[4], uv[4];
        for (int i = 0; i < 4; ++i) {
            // Position and texture use the same offsets, so the picture stays still while the
            // sweep uncovers it.
            p[i] = centre + n[i] * half;
            uv[i] = uvCentre + n[i] * uvHalf;
        }
        emit(p, uv);
    }
}
