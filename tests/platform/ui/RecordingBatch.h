// A quad batch that keeps every quad, for checking what interface elements draw.
#pragma once

#include <vector>

#include "platform/render/QuadBatch.h"

struct RecordedQuad {
    QuadStyle style;
    QuadVertex v[4];
    glm::vec2 Min() const {
        glm::vec2 m(1e9f);
        for (const auto& c : v) m = glm::min(m, glm::vec2(c.position));
        return m;
    }
    glm::vec2 Max() const {
        glm::vec2 m(-1e9f);
        for (const auto& c : v) m = glm::max(m, glm::vec2(c.position));
        return m;
    }
};

class RecordingBatch : public QuadBatch {
public:
    explicit RecordingBatch(glm::ivec2 size = {540, 960}) { m_pixelSize = size; }
    void AddQuad(const QuadStyle& style, const QuadVertex (&corners)[4]) override {
        RecordedQuad q{style, {corners[0], corners[1], corners[2], corners[3]}};
        quads.push_back(q);
    }
    /// The bounding box of everything drawn: (min, max).
    std::pair<glm::vec2, glm::vec2> Bounds() const {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& q : quads) {
            lo = glm::min(lo, q.Min());
            hi = glm::max(hi, q.Max());
        }
        return {lo, hi};
    }
    /// Area covered, assuming the quads do not overlap (convex quads).
    float Area() const {
        float area = 0.0f;
        for (const auto& q : quads) {
            for (int i = 0; i < 4; ++i) {
                const glm::vec3 a = q.v[i].position, b = q.v[(i + 1) % 4].position;
                area += 0.5f * (a.x * b.y - b.x * a.y);
            }
        }
        return std::abs(area);
    }
    std::vector<RecordedQuad> quads;
};
