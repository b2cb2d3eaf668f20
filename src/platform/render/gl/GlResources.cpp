// GlResources: uploads and the collection of unused GPU copies.
#include "platform/render/gl/GlResources.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/Mesh.h"
#include "platform/render/MipLevels.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlRenderTarget.h"

namespace {
// Zero names are ignored by the glDelete calls, so an entry that never got its objects can be
// passed too. The map entry itself stays; Drop and Collect remove it afterwards.
void Delete(GlResources::GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
}
}  // namespace

GlResources::~GlResources() {
    Drop();
    // Targets may outlive the renderer: they no longer report here.
    for (GlRenderTarget* target : m_targets) target->Orphan();
}

// References handed out by Use are dead after this, and the next Use of a mesh or texture starts
// from a new entry. m_targets keeps its members, so the destructor can still reach them after
// calling this.
void GlResources::Drop() {
    for (auto& [mesh, gpu] : m_meshes) Delete(gpu);
    for (auto& [texture, gpu] : m_textures) glDeleteTextures(1, &gpu.id);
    m_meshes.clear();
    m_textures.clear();
    for (GlRenderTarget* target : m_targets) target->Release();
}

// Erasing shifts the vector, so this must not run inside a loop over m_targets. A target that is
// not listed changes nothing.
void GlResources::Untrack(GlRenderTarget& target) {
    m_targets.erase(std::remove(m_targets.begin(), m_targets.end(), &target), m_targets.end());
}

// Entries are keyed by the mesh's address, and a differing version number triggers the upload.
// `instanceBuffer` matters only when that upload happens. The returned reference points into the
// map: don't keep it past a Drop or a Collect.
GlResources::GpuMesh& GlResources::Use(const Mesh& mesh, GLuint instanceBuffer) {
    GpuMesh& gpu = m_meshes[&mesh];
    if (gpu.version != mesh.Version()) Upload(mesh, gpu, instanceBuffer);
    gpu.lastUsed = m_frame;
    return gpu;
}

// A texture that UploadPart has only partly sent still has an old version here, so it goes up
// again whole. Without an upload no GL state is touched; binding the returned name is up to the
// caller.
GLuint GlResources::Use(const Texture& texture) {
    GpuTexture& gpu = m_textures[&texture];
    if (gpu.version != texture.Version()) Upload(texture, gpu);
    gpu.lastUsed = m_frame;
    return gpu.id;
}

void GlResources::Upload(const Mesh& mesh, GpuMesh& gpu, GLuint instanceBuffer) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
    }
    // Bound before the rest because the vertex array records the index buffer binding and the
    // attribute pointers set below.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Mesh::Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Mesh::Vertex));
    // glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER at the call, so the
    // mesh's vertices must stay bound there until attribute 2 is set.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Mesh::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Mesh::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Mesh::Vertex, uv)));
    // Per instance: a model matrix (four columns), a colour and the shading;
    // pointed at each batch's range when drawn.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Seven locations for the seven vec4 of the renderer's Instance: four matrix columns, color,
    // params and st. A divisor of 1 advances them once per instance instead of once per vertex.
    for (GLuint i = 3; i <= 9; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    // Unbound so that a later index buffer binding doesn't replace the one recorded in this vertex
    // array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.version = mesh.Version();
    gpu.instanceBuffer = 0;  // pointed at a range when drawn
    // The binds above went straight to GL, so what m_state remembers may no longer hold.
    m_state->Forget();
}

GlResources::GpuFormat GlResources::FormatOf(const Texture& texture) {
    if (texture.Format() == TextureFormat::RGBA8) return {GL_RGBA8, GL_RGBA, 4, false};
    // Without swizzle, a single channel goes up as luminance and alpha: it
    // reads as white with that channel as alpha, as the swizzle would make
    // it, in half the bytes of RGBA (the interface atlas is a large upload).
    if (!GL_HAS_TEXTURE_SWIZZLE) return {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, 2, true};
    return {GL_R8, GL_RED, 1, false};
}

// The result points either into the texture's own pixels or into m_widened, so use it before the
// next call or any change to the pixels.
const void* GlResources::Texels(const Texture& texture, GpuFormat format, int firstRow, int rows) {
    static const std::uint8_t blank[4] = {0, 0, 0, 0};
    const std::vector<std::uint8_t>& pixels = texture.Pixels();
    if (pixels.empty()) return blank;
    const std::size_t width = static_cast<std::size_t>(texture.Width());
    const std::uint8_t* from = pixels.data() + static_cast<std::size_t>(firstRow) * width * texture.Channels();
    if (!format.widened) return from;
    const std::size_t count = static_cast<std::size_t>(rows) * width;
    m_widened.resize(count * 2);
    std::uint8_t* to = m_widened.data();
    // Texels 7 and 200 become the bytes 255, 7, 255, 200.
    for (std::size_t i = 0; i < count; ++i) {
        to[2 * i] = 255;
        to[2 * i + 1] = from[i];
    }
    return m_widened.data();
}

void GlResources::Bind(GpuTexture& gpu) {
    if (!gpu.id) glGenTextures(1, &gpu.id);
    // On the first unit, whichever is active: what the second holds stays bound.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 texels wide
    // would be read as 8 bytes and the picture would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void GlResources::Upload(const Texture& texture, GpuTexture& gpu) {
    Bind(gpu);
    const GpuFormat format = FormatOf(texture);
    const int w = texture.Width() > 0 ? texture.Width() : 1;
    const int h = texture.Height() > 0 ? texture.Height() : 1;
    const void* data = Texels(texture, format, 0, h);
    glTexImage2D(GL_TEXTURE_2D, 0, format.internal, w, h, 0, format.format, GL_UNSIGNED_BYTE, data);
    // `data` may lie in m_widened and is still read here; the mip levels are built in two other
    // buffers, which leaves it intact.
    if (texture.Filter() == TextureFilter::Trilinear) UploadMipLevels(static_cast<const std::uint8_t*>(data), w, h, format);
    Finish(texture, gpu);
}

// True means the GPU copy is complete and current; false asks for another call.
bool GlResources::UploadPart(const Texture& texture, std::size_t bytes) {
    GpuTexture& gpu = m_textures[&texture];
    if (gpu.version == texture.Version()) return true;
    const GpuFormat format = FormatOf(texture);
    const int w = texture.Width(), h = texture.Height();
    const std::size_t row = static_cast<std::size_t>(std::max(w, 1)) * static_cast<std::size_t>(format.bytes);
    // With 1048576 bytes, an RGBA texture 2048 wide has rows of 8192 bytes, so 128 go up per call.
    // At least one row goes, or a very wide texture would never progress.
    const int rows = static_cast<int>(std::max<std::size_t>(1, bytes / row));
    // Small ones, blank ones and those with mip levels (made from the whole
    // of level 0) go up whole.
    if (h <= rows || texture.Pixels().empty() || texture.Filter() == TextureFilter::Trilinear) {
        Upload(texture, gpu);
        return true;
    }
    Bind(gpu);
    if (gpu.partsOf != texture.Version()) {
        // Level 0 made empty, then filled `rows` rows a call (a change meanwhile starts it again).
        glTexImage2D(GL_TEXTURE_2D, 0, format.internal, w, h, 0, format.format, GL_UNSIGNED_BYTE, nullptr);
        gpu.partsOf = texture.Version();
        gpu.rowsUp = 0;
    }
    // The last part may be shorter: 300 rows at 128 a call go up as 128, 128 and 44.
    const int count = std::min(rows, h - gpu.rowsUp);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, gpu.rowsUp, w, count, format.format, GL_UNSIGNED_BYTE,
                    Texels(texture, format, gpu.rowsUp, count));
    gpu.rowsUp += count;
    if (gpu.rowsUp < h) {
        m_state->Forget();
        return false;
    }
    Finish(texture, gpu);
    return true;
}

// Works on the texture bound to the active unit, so Bind must come first. Setting the version
// here, after the texels, is what marks the copy as complete.
void GlResources::Finish(const Texture& texture, GpuTexture& gpu) {
    if (texture.Format() != TextureFormat::RGBA8 && GL_HAS_TEXTURE_SWIZZLE) {
        // A single channel reads as white with that channel as alpha.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    const GLint wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Magnification has no mip levels to choose from, so trilinear changes only the minifying
    // filter. The other two filters read level 0 alone, which is all such textures have.
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    if (texture.Filter() == TextureFilter::Nearest) minFilter = magFilter = GL_NEAREST;
    if (texture.Filter() == TextureFilter::Trilinear) {
        minFilter = GL_LINEAR_MIPMAP_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    gpu.version = texture.Version();
    gpu.partsOf = 0;
    ++m_textureUploads;
    m_state->Forget();
}

// Must run every frame, since Use stamps entries with the m_frame set here; the sweep itself runs
// only on multiples of 60. With a maxAge of 100, an entry last used in frame 20 survives frame 120
// (age exactly 100) and goes at 180.
void GlResources::Collect(long frame, long maxAge) {
    m_frame = frame;
    if (frame % 60 != 0) return;
    // The keys are never dereferenced, so entries whose mesh no longer exists can be swept as
    // well.
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (frame - it->second.lastUsed > maxAge) {
            Delete(it->second);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (frame - it->second.lastUsed > maxAge) {
            glDeleteTextures(1, &it->second.id);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void GlResources::UploadMipLevels(const std::uint8_t* texels, int width, int height, GpuFormat format) {
    // Made here rather than by glGenerateMipmap: see MipLevels.h.
    for (int level = 1; width > 1 || height > 1; ++level) {
        HalveTexels(texels, width, height, format.bytes, m_mipBelow);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, level, format.internal, width, height, 0, format.format, GL_UNSIGNED_BYTE,
                     m_mipBelow.data());
        // The level just made becomes the source of the next one, and the swap keeps HalveTexels
        // from writing into the buffer it reads.
        m_mipAbove.swap(m_mipBelow);
        texels = m_mipAbove.data();
    }
}
