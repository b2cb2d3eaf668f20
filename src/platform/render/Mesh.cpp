// Mesh: the shapes the game draws, generated in code.
#include "platform/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace {
// One rectangle facing `normal`, centred on `centre`, with texture u along
// `uAxis` and v along `vAxis` (both full lengths).
void AddFace(Mesh& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 uAxis, glm::vec3 vAxis) {
    // Taken before the corners are added, so the indices below point at this face's own four.
    // Faces share no vertices, because each needs its own normals and texture corners.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 u = uAxis * 0.5f;
    const glm::vec3 v = vAxis * 0.5f;
    mesh.vertices.push_back({centre - u - v, normal, {0.0f, 0.0f}});
    mesh.vertices.push_back({centre + u - v, normal, {1.0f, 0.0f}});
    mesh.vertices.push_back({centre + u + v, normal, {1.0f, 1.0f}});
    mesh.vertices.push_back({centre - u + v, normal, {0.0f, 1.0f}});
    // Two triangles split along the diagonal from corner 0 to corner 2. A second face has base 4
    // and adds 4, 5, 6 and 4, 6, 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// Seen from the front in this left-handed world (x right, y up, looking
// along +z), u = cross(normal, v) runs to the right.
void AddFace(Mesh& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 vAxis, float uLength, float vLength) {
    // For the front face, normal -z and v = +y give u = +x. vAxis must be perpendicular to the
    // normal. This choice of u also gives the winding OrientTriangles would, so shapes built from
    // faces alone need not call it.
    const glm::vec3 u = glm::cross(normal, glm::normalize(vAxis));
    AddFace(mesh, centre, normal, u * uLength, glm::normalize(vAxis) * vLength);
}
}  // namespace

std::uint64_t Mesh::NextVersion() {
    // One atomic counter serves all meshes, so no two calls get the same number, even from
    // different threads.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Six separate faces give 24 vertices and 36 indices, with edges that stay hard because no normal
// is shared. The side is 1, centred on the origin.
Mesh Mesh::Cube() {
    Mesh m;
    const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    AddFace(m, Y * 0.5f, Y, Z, 1, 1);     // top
    AddFace(m, -Y * 0.5f, -Y, -Z, 1, 1);  // bottom
    AddFace(m, -Z * 0.5f, -Z, Y, 1, 1);   // front, towards the viewer
    AddFace(m, Z * 0.5f, Z, Y, 1, 1);     // back
    AddFace(m, X * 0.5f, X, Y, 1, 1);     // right
    AddFace(m, -X * 0.5f, -X, Y, 1, 1);   // left
    return m;
}

Mesh Mesh::Sphere(int rings, int segments) {
    Mesh m;
    rings = rings < 2 ? 2 : rings;
    segments = segments < 3 ? 3 : segments;
    // Each row has one vertex more than it has segments: the last sits where the first does but
    // has u = 1 instead of 0. Sharing them would squeeze the whole texture backwards into the last
    // segment.
    m.vertices.reserve(static_cast<std::size_t>(rings + 1) * static_cast<std::size_t>(segments + 1));
    // The two pole rings have one triangle per segment and the others two, which adds up to (rings
    // - 1) * segments * 6 indices. The smallest sphere, 2 rings by 3 segments, has 18.
    m.indices.reserve(static_cast<std::size_t>(rings - 1) * static_cast<std::size_t>(segments) * 6);
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float phi = v * glm::pi<float>();  // 0 at the bottom pole
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float theta = u * glm::two_pi<float>();
            const glm::vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi),
                              std::sin(phi) * std::sin(theta)};
            // The unit normal halved is the position, so the sphere has diameter 1 and fits the
            // cube.
            m.vertices.push_back({n * 0.5f, n, {u, v}});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // b is the next vertex along the row, c and d the ones above a and b. With 8 segments
            // a row holds 9, so r = 1, s = 2 gives a = 11, b = 12, c = 20, d = 21.
            const std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // In the bottom ring a and b both lie on the pole, so this triangle would have no
            // area; in the top ring the same holds for c and d in the next one.
            if (r != 0) m.indices.insert(m.indices.end(), {a, b, d});
            if (r != rings - 1) m.indices.insert(m.indices.end(), {a, d, c});
        }
    }
    m.OrientTriangles();
    return m;
}

Mesh Mesh::Quad() {
    Mesh m;
    AddFace(m, glm::vec3(0.0f), {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
    return m;
}

// A half ring standing in the xy plane, swept from +x over the top to -x, with its feet on y = 0
// and its depth along z equal to its thickness. Radius 2 and thickness 0.5 give an inner radius of
// 1.5 and z from -0.25 to 0.25.
Mesh Mesh::Arch(float radius, float thickness, int segments) {
    Mesh m;
    segments = segments < 2 ? 2 : segments;
    const float outer = radius;
    // A thickness of the radius or more closes the opening, leaving a solid half disc instead of a
    // negative radius.
    const float inner = radius - thickness > 0.0f ? radius - thickness : 0.0f;
    const float halfDepth = thickness * 0.5f;
    auto at = [](float r, float angle, float z) {
        return glm::vec3(r * std::cos(angle), r * std::sin(angle), z);
    };
    // Corners a and d lie at the start of the segment and take na and u0; b and c lie at its end
    // and take nb and u1. The corners must be passed in that order, but their winding is free,
    // since OrientTriangles settles it.
    auto quad = [&m](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 na, glm::vec3 nb, float u0,
                     float u1) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({a, na, {u0, 0}});
        m.vertices.push_back({b, nb, {u1, 0}});
        m.vertices.push_back({c, nb, {u1, 1}});
        m.vertices.push_back({d, na, {u0, 1}});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (int i = 0; i < segments; ++i) {
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        const float a0 = u0 * glm::pi<float>(), a1 = u1 * glm::pi<float>();
        const glm::vec3 r0{std::cos(a0), std::sin(a0), 0}, r1{std::cos(a1), std::sin(a1), 0};
        const glm::vec3 front{0, 0, -1}, back{0, 0, 1};
        quad(at(inner, a0, -halfDepth), at(inner, a1, -halfDepth), at(outer, a1, -halfDepth),
             at(outer, a0, -halfDepth), front, front, u0, u1);
        quad(at(inner, a0, halfDepth), at(inner, a1, halfDepth), at(outer, a1, halfDepth),
             at(outer, a0, halfDepth), back, back, u0, u1);
        // The normals at a joint are the same for both segments that meet there, so the curve
        // shades as round although it is made of flat pieces. The inner wall uses them negated, to
        // face the centre.
        quad(at(outer, a0, -halfDepth), at(outer, a1, -halfDepth), at(outer, a1, halfDepth),
             at(outer, a0, halfDepth), r0, r1, u0, u1);
        quad(at(inner, a0, -halfDepth), at(inner, a1, -halfDepth), at(inner, a1, halfDepth),
             at(inner, a0, halfDepth), -r0, -r1, u0, u1);
    }
    // The two feet.
    for (float side : {1.0f, -1.0f}) {
        const glm::vec3 down{0, -1, 0};
        // The foot at -x is a mirror image, so the same corner order winds the other way round;
        // the final OrientTriangles turns it.
        quad({side * inner, 0, -halfDepth}, {side * outer, 0, -halfDepth}, {side * outer, 0, halfDepth},
             {side * inner, 0, halfDepth}, down, down, 0, 1);
    }
    m.OrientTriangles();
    return m;
}

Mesh Mesh::Strip(float width, float length) {
    Mesh m;
    // Lies flat in the xz plane, centred on the origin and facing up. The texture spans it once
    // whatever its length, with v running along z, so repeats have to come from the material's
    // tiling.
    AddFace(m, glm::vec3(0.0f), {0, 1, 0}, {width, 0, 0}, {0, 0, length});
    return m;
}

void Mesh::OrientTriangles() {
    // The bound skips an incomplete triple at the end. Normals must be filled in before this runs,
    // because they decide which side is the front.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A front face seen on screen as counter-clockwise has, in these
        // left-handed coordinates, its edge cross product pointing away from the viewer.
        if (glm::dot(face, a.normal + b.normal + c.normal) > 0.0f) std::swap(indices[i + 1], indices[i + 2]);
    }
    // Comes after the swaps, as they alter the indices, and runs even when no triangle was turned.
    MarkChanged();
}
