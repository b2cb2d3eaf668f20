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

    /// A unit cube centred on the origin.
    static Mesh Cube();
    /// A sphere of radius 0.5.
    static Mesh Sphere(int rings = 16, int segments = 24);
    /// A unit quad in the x-y plane facing -z.
    static Mesh Quad();
    /// A half-ring arch in the x-y plane, from x = -radius to radius, of the given thickness.
    static Mesh Arch(float radius, float thickness, int segments = 24);
    /// A flat strip in the x-z plane, `length` along z and `width` along x.
    static Mesh Strip(float width, float length);

    /// Bumped on every change, so the renderer re-uploads.
    std::uint32_t Version() const { return m_version; }
    void MarkChanged() { ++m_version; }

private:
    std::uint32_t m_version = 1;
};
