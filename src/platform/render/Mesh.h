// Mesh: triangles with positions, normals and texture coordinates, made in code.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class Mesh {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, three per face

    /// A unit cube centred on the origin; on its top face texture u runs along x, v along z.
    static Mesh Cube();
    /// A sphere of radius 0.5.
    static Mesh Sphere(int rings = 16, int segments = 24);
    /// A unit quad in the x-y plane facing -z.
    static Mesh Quad();
    /// A half-ring arch standing in the x-y plane on y = 0, from x = -radius to
    /// radius, its band `thickness` wide and as deep along z.
    static Mesh Arch(float radius, float thickness, int segments = 24);
    /// A flat strip in the x-z plane facing up (+y), centred on the origin,
    /// `length` along z and `width` along x; texture v runs along its length.
    static Mesh Strip(float width, float length);

    /// Turns every triangle so its front (counter-clockwise as seen on the
    /// screen) faces the way its vertex normals point.
    void OrientTriangles();

    /// Changes on every MarkChanged, so the renderer re-uploads; unique across
    /// all meshes, so a new mesh never passes for an old one.
    std::uint64_t Version() const { return m_version; }
    void MarkChanged() { m_version = NextVersion(); }

private:
    static std::uint64_t NextVersion();
    std::uint64_t m_version = NextVersion();
};
