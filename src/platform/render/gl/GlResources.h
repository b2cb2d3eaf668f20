// GlResources: the GPU copies of meshes and textures, made on first use and
// re-uploaded when their version changes; copies unused for a while are freed.
#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class Mesh;
class Texture;

class GlResources {
public:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        long lastUsed = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        long lastUsed = 0;
    };

    GlResources() = default;
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    /// The mesh's vertex array, uploaded if new or changed. Its instance
    /// attributes (locations 3..6, a model matrix) read from `instanceBuffer`.
    const GpuMesh& Use(const Mesh& mesh, GLuint instanceBuffer);
    /// The texture's GL name, uploaded if new or changed.
    GLuint Use(const Texture& texture);

    /// Frees copies not used for `maxAge` frames; call once per frame.
    void Collect(long frame, long maxAge = 600);
    long Frame() const { return m_frame; }

private:
    void Upload(const Mesh& mesh, GpuMesh& gpu, GLuint instanceBuffer);
    void Upload(const Texture& texture, GpuTexture& gpu);
    /// Levels 1 and down of the bound texture, from level 0's `texels`.
    void UploadMipLevels(const std::uint8_t* texels, int width, int height, bool rgba);

    std::unordered_map<const Mesh*, GpuMesh> m_meshes;
    std::unordered_map<const Texture*, GpuTexture> m_textures;
    std::vector<std::uint8_t> m_widened;  // without swizzle: a single channel as white with that alpha
    std::vector<std::uint8_t> m_mipAbove, m_mipBelow;  // the level just made and the one being made
    long m_frame = 0;
};
