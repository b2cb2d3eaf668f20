// DistanceField: shape distances and rasterising.
#include "platform/render/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sdf {
float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    // q is measured from the corner of the box shrunk by the radius; subtracting the radius at the
    // end grows it back with round corners.
    const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(radius));
    // The first term is the distance outside, the second the depth inside, and one of them is
    // always zero. With half (2, 1) and no radius, a point 3 to the right gives q = (1, -1) and
    // distance 1, while the centre gives q = (-2, -1) and distance -1.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // h is how far along the stroke the nearest point lies, and clamping it rounds the ends. When
    // a equals b it stays 0 and the stroke becomes a circle.
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - thickness;
}

float Arc(glm::vec2 p, glm::vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees) {
    const glm::vec2 d = p - centre;
    const float from = glm::radians(fromDegrees), to = glm::radians(toDegrees);
    float angle = std::atan2(d.y, d.x);
    // Bring the point's angle into [from, from + 2 pi).
    const float twoPi = 6.28318530718f;
    while (angle < from) angle += twoPi;
    while (angle >= from + twoPi) angle -= twoPi;
    // The sweep may run past 360: from 350 to 370, a point at 5 degrees has been turned into 365
    // and counts as within it. Other points measure to the nearer end, which makes the round caps.
    if (angle <= to) return std::abs(glm::length(d) - radius) - thickness;
    const glm::vec2 endA = centre + radius * glm::vec2(std::cos(from), std::sin(from));
    const glm::vec2 endB = centre + radius * glm::vec2(std::cos(to), std::sin(to));
    return std::min(glm::length(p - endA), glm::length(p - endB)) - thickness;
}

float Polygon(glm::vec2 p, std::initializer_list<glm::vec2> points) {
    const glm::vec2* v = points.begin();
    const std::size_t n = points.size();
    // Fewer than three points enclose nothing, so each point reads as far outside.
    if (n < 3) return 1e9f;
    // d holds a squared distance until the return, so one square root serves all edges.
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // An edge flips the inside flag when it crosses the point's height on one particular side,
        // upwards or downwards, which is why winding does not matter. Pairing >= with < counts a
        // corner shared by two edges once.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float Polyline(glm::vec2 p, std::initializer_list<glm::vec2> points, float thickness) {
    float d = 1e9f;
    const glm::vec2* v = points.begin();
    for (std::size_t i = 1; i < points.size(); ++i) d = std::min(d, Segment(p, v[i - 1], v[i], thickness));
    return d;
}

float SmoothUnion(float a, float b, float k) {
    if (k <= 0.0f) return std::min(a, b);
    // Where the shapes differ by k or more, h is 0 or 1 and the result is the plain minimum. Where
    // they are equal the seam is filled by k / 4: a = b = 1 with k = 0.4 gives 0.9.
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}
}  // namespace sdf

Texture RasterizeDistanceField(const Shape& shape, glm::vec2 lo, glm::vec2 hi, int width, int height,
                               float spread, std::string name) {
    Texture texture(std::max(width, 1), std::max(height, 1), TextureFormat::R8, std::move(name));
    std::vector<std::uint8_t>& pixels = texture.MutablePixels();
    const glm::vec2 unitsPerPixel = (hi - lo) / glm::vec2(texture.Width(), texture.Height());
    // If the region and picture differ in proportion, the axis with the coarser pixels sets the
    // scale for both.
    const float pixelsPerUnit = 1.0f / std::max(unitsPerPixel.x, unitsPerPixel.y);
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x) {
            // Samples the pixel's centre, not its corner; row 0 lies at lo.y.
            const glm::vec2 p = lo + (glm::vec2(x, y) + 0.5f) * unitsPerPixel;
            const float distancePixels = shape(p) * pixelsPerUnit;
            // With a spread of 4, a point 2 pixels inside has distance -2 and gives 0.5 + 2 / 8 =
            // 0.75, stored as 191.
            const float value = std::clamp(0.5f - distancePixels / (2.0f * spread), 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(y) * texture.Width() + x] =
                static_cast<std::uint8_t>(std::lround(value * 255.0f));
        }
    }
    texture.SetFilter(TextureFilter::Linear);
    texture.MarkChanged();
    return texture;
}
