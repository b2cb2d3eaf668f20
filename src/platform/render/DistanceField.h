// DistanceField: shapes described by their signed distance (negative inside),
// and their rasterising into distance-field textures that stay sharp at any
// size. Icons, buttons and splats are made with these.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>

#include "platform/render/Texture.h"

namespace sdf {
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
/// A box of half size `half`, corners rounded by `radius`.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius = 0.0f);
/// A stroke from a to b, `thickness` from its centre line, round ends.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness);
/// A stroke along a circle, `thickness` from the circle, between two angles
/// (degrees, counter-clockwise from +x), round ends.
float Arc(glm::vec2 p, glm::vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees);
/// A closed polygon (either winding).
float Polygon(glm::vec2 p, std::initializer_list<glm::vec2> points);
/// A stroke through the points in turn.
float Polyline(glm::vec2 p, std::initializer_list<glm::vec2> points, float thickness);

inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}
/// `a` with `b` cut out of it.
inline float Subtract(float a, float b) {
    return a > -b ? a : -b;
}
/// Union with the seam rounded over `k`.
float SmoothUnion(float a, float b, float k);
/// The outline of a shape, `thickness` either side of its edge.
inline float Outline(float d, float thickness) {
    return (d < 0.0f ? -d : d) - thickness;
}
}  // namespace sdf

/// A shape: signed distance at a point, in shape units.
using Shape = std::function<float(glm::vec2)>;

/// Rasterises `shape` over the region [lo, hi] (shape units) into a
/// single-channel distance-field texture of width x height pixels: 0.5 on the
/// edge, rising inside, reaching 0 and 1 `spread` pixels from it.
Texture RasterizeDistanceField(const Shape& shape, glm::vec2 lo, glm::vec2 hi, int width, int height,
                               float spread, std::string name = {});
