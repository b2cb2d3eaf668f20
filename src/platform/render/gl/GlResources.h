// GlResources: the GPU copies of meshes and textures, made on first use and
// re-uploaded when their version changes; copies unused for a while are freed.
// It also keeps track of the render targets' framebuffers, so that Drop lets
// go of every GPU copy at once (a lost context): the CPU side keeps all it
// takes to make them again on their next use.
#pragma once

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlState.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class GlRenderTarget;
class Mesh;
class Texture;

class GlResources {
public:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        // Where the vertex array's instance attributes point now (see GlRenderer::DrawMeshes).
        GLuint instanceBuffer = 0;
        std::size_t instanceBase = 0;
        long lastUsed = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        long lastUsed = 0;
        // A texture going up in parts (UploadPart): the version being put
        // up (0: none) and its rows of level 0 up so far.
        std::uint64_t partsOf = 0;
        int rowsUp = 0;
    };

    /// Uploads bind what they upload: `state` forgets its bindings after each.
    explicit GlResources(GlState& state) : m_state(&state) {}
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    /// The mesh's vertex array, uploaded if new or changed. Its instance
    /// attributes (locations 3..6, a model matrix) read from `instanceBuffer`.
    GpuMesh& Use(const Mesh& mesh, GLuint instanceBuffer);
    /// The texture's GL name, uploaded if new or changed.
    GLuint Use(const Texture& texture);
    /// Uploads a new or changed texture a part at a time, about `bytes` of
    /// its texels a call (a small one, or one with mip levels, whole); true
    /// once it is all up. For a start-up that spreads a large texture over
    /// its steps; a Use before the end uploads it whole.
    bool UploadPart(const Texture& texture, std::size_t bytes);

    /// Deletes every GPU copy (meshes, textures, the targets' framebuffers);
    /// each is made again from its CPU side when next used.
    void Drop();

    /// Framebuffers of render targets, dropped with the rest (see GlRenderTarget).
    void Track(GlRenderTarget& target) { m_targets.push_back(&target); }
    void Untrack(GlRenderTarget& target);

    /// Frees copies not used for `maxAge` frames; call once per frame.
    void Collect(long frame, long maxAge = 600);
    long Frame() const { return m_frame; }
    /// Textures uploaded so far (first use or a change), for the frame's figures.
    long TextureUploads() const { return m_textureUploads; }
    GlState& State() { return *m_state; }

private:
    /// How a texture's texels go up: glTexImage2D's internal format and
    /// format, the bytes of a texel, and whether its single channel is
    /// widened to luminance and alpha.
    struct GpuFormat {
        GLint internal;
        GLenum format;
        int bytes;
        bool widened;
    };
    static GpuFormat FormatOf(const Texture& texture);
    /// `rows` rows of level 0 from `firstRow`, as `format` takes them.
    const void* Texels(const Texture& texture, GpuFormat format, int firstRow, int rows);
    void Upload(const Mesh& mesh, GpuMesh& gpu, GLuint instanceBuffer);
    void Upload(const Texture& texture, GpuTexture& gpu);
    /// The texture bound on the first unit (made if new), for an upload.
    void Bind(GpuTexture& gpu);
    /// Its sampling set, and it counted as up to date.
    void Finish(const Texture& texture, GpuTexture& gpu);
    /// Levels 1 and down of the bound texture, from level 0's `texels`.
    void UploadMipLevels(const std::uint8_t* texels, int width, int height, GpuFormat format);

    std::unordered_map<const Mesh*, GpuMesh> m_meshes;
    std::unordered_map<const Texture*, GpuTexture> m_textures;
    GlState* m_state;
    std::vector<GlRenderTarget*> m_targets;
    std::vector<std::uint8_t> m_widened;  // without swizzle: a single channel as white (luminance) with that alpha
    std::vector<std::uint8_t> m_mipAbove, m_mipBelow;  // the level just made and the one being made
    long m_frame = 0;
    long m_textureUploads = 0;
};
