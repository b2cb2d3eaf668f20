// The generated meshes: well-formed triangles whose fronts face the way
// their normals point (back faces are culled), within the documented extents.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Mesh.h"

namespace {
struct MeshCase {
    const char* name;
    // Called inside the test body, so each mesh is built when its case runs and not when the cases
    // are registered.
    std::function<Mesh()> make;
    glm::vec3 lo, hi;  // expected bounds
};

class GeneratedMesh : public ::testing::TestWithParam<MeshCase> {};

TEST_P(GeneratedMesh, IsClosedUnderItsBoundsAndFacesOutward) {
    const MeshCase& c = GetParam();
    const Mesh mesh = c.make();
    // An empty mesh would pass the loops below without checking a triangle. The multiple of three
    // on the next line keeps i + 1 and i + 2 inside the index list.
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // The bounds start inside out, so the first vertex replaces both of them.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Mesh::Vertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], c.lo[axis], 1e-4f) << c.name << " axis " << axis;
        EXPECT_NEAR(hi[axis], c.hi[axis], 1e-4f) << c.name << " axis " << axis;
    }
    int degenerate = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const Mesh::Vertex& a = mesh.vertices[mesh.indices[i]];
        const Mesh::Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Mesh::Vertex& d = mesh.vertices[mesh.indices[i + 2]];
        // The length of this product is twice the triangle's area, so a sliver near zero has no
        // usable direction; it is counted and skipped here, and the count must end at zero. For
        // corners (0,0,0), (1,0,0), (0,1,0) the product is (0,0,1), which passes only if the three
        // normals sum to a negative z.
        const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        if (glm::length(face) < 1e-7f) {
            ++degenerate;
            continue;
        }
        // Counter-clockwise on screen in this left-handed world: the edge
        // cross product points away from a viewer on the normal's side.
        EXPECT_LT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << c.name << " triangle " << i / 3;
    }
    EXPECT_EQ(degenerate, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GeneratedMesh,
    ::testing::Values(
        MeshCase{"cube", [] { return Mesh::Cube(); }, glm::vec3(-0.5f), glm::vec3(0.5f)},
        MeshCase{"sphere", [] { return Mesh::Sphere(8, 12); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        MeshCase{"quad", [] { return Mesh::Quad(); }, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        MeshCase{"arch", [] { return Mesh::Arch(2.0f, 0.4f, 16); }, {-2.0f, 0.0f, -0.2f}, {2.0f, 2.0f, 0.2f}},
        MeshCase{"strip", [] { return Mesh::Strip(3.0f, 8.0f); }, {-1.5f, 0.0f, -4.0f}, {1.5f, 0.0f, 4.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshVersion, ChangesOnEveryEditAndIsNeverSharedByTwoMeshes) {
    Mesh a = Mesh::Cube();
    const Mesh b = Mesh::Cube();
    // Two cubes with equal geometry still differ, so a version says nothing about content. Below,
    // MarkChanged alone moves it, with no vertex touched.
    EXPECT_NE(a.Version(), b.Version());
    const auto before = a.Version();
    a.MarkChanged();
    EXPECT_NE(a.Version(), before);
}
}  // namespace
