// GlQuadBatch: run merging and drawing.
#include "platform/render/gl/GlQuadBatch.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlState.h"

namespace {
// Gathers quads on the CPU and draws neighbours of equal style with one call. Begin sets the view
// and empties the lists, AddQuad appends four vertices and extends or opens a run, and Flush
// uploads the vertices once and draws run by run from a shared index buffer. Create must come
// first, and Drop allows another Create. The uniform values last sent and the buffer the vertex
// array points at are remembered, so they have to be reset whenever those GL objects are remade.
// SameStyle decides what may share a call: texture, shading and blend.
bool SameStyle(const QuadStyle& a, const QuadStyle& b) {
    return a.texture == b.texture && a.shading == b.shading && a.blend == b.blend;
}
}  // namespace

GlQuadBatch::~GlQuadBatch() {
    Drop();
}

void GlQuadBatch::Drop() {
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
    m_vao = m_indexBuffer = 0;
    // With the capacity at 0, the next Create fills its new index buffer; a stale count would make
    // EnsureIndices return early.
    m_indexCapacity = 0;
    m_pointedBuffer = 0;
    m_vertexStream.Drop();
}

void GlQuadBatch::Create(const GlProgram& program, GlResources& resources) {
    m_program = &program;
    m_resources = &resources;
    m_uViewProj = program.Uniform("u_viewProj");
    m_uSdf = program.Uniform("u_sdf");
    m_uPremultiplied = program.Uniform("u_premultiplied");
    m_uTexture = program.Uniform("u_texture");
    GlState& state = resources.State();
    state.UseProgram(program.Id());
    // glUniform1i writes to the program in use, which is why the program is selected just before.
    glUniform1i(m_uTexture, 0);
    // -1 equals neither 0 nor 1, so the first run of the next Flush sends both values.
    m_sdf = m_premultiplied = -1;
    m_uniforms.Forget();
    m_pointedBuffer = 0;
    glGenVertexArrays(1, &m_vao);
    m_vertexStream.Create();
    glGenBuffers(1, &m_indexBuffer);
    state.BindVertexArray(m_vao);
    for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);  // pointed at the flushes' buffer
    // The index buffer binding belongs to the bound vertex array, so this has to happen before the
    // array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    state.BindVertexArray(0);
    m_vertices.reserve(4 * 2048);
    m_runs.reserve(256);
    EnsureIndices(2048);
}

void GlQuadBatch::EnsureIndices(int quads) {
    if (quads <= m_indexCapacity) return;
    // Grows by doubling: a need for 5000 quads takes 2048 to 4096 to 8192.
    int capacity = m_indexCapacity > 0 ? m_indexCapacity : 2048;
    while (capacity < quads) capacity *= 2;
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(capacity) * 6);
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(capacity); ++q) {
        const std::uint32_t b = q * 4;
        // Two triangles share the diagonal from b to b + 2: quad 1 gives 4, 5, 6 and 4, 6, 7. The
        // four corners must therefore go round the quad in order.
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    GlState& state = m_resources->State();
    state.BindVertexArray(m_vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    state.BindVertexArray(0);
    m_indexCapacity = capacity;
}

void GlQuadBatch::Begin(const glm::mat4& viewProjection, glm::ivec2 pixelSize, const Camera* camera,
                        bool depthTest) {
    // Quads added earlier and not yet flushed are dropped here.
    m_vertices.clear();
    m_runs.clear();
    m_solidTexture = nullptr;
    m_viewProjection = viewProjection;
    m_pixelSize = pixelSize;
    m_camera = camera;
    m_depthTest = depthTest;
    // Without a camera the right, up and eye vectors keep their earlier values.
    if (camera) {
        const Transform& t = camera->GetTransform();
        m_right = t.Right();
        m_up = t.Up();
        m_eye = t.Position();
    }
}

void GlQuadBatch::AddQuad(const QuadStyle& given, const QuadVertex (&given4)[4]) {
    QuadStyle style = given;
    QuadVertex corners[4] = {given4[0], given4[1], given4[2], given4[3]};
    UseSolidTexel(style, corners);
    // An additive quad joins the alpha-blended run of its texture: drawn
    // premultiplied, it keeps no alpha of its own (marked by its unused
    // outline), which blends as adding. Particles of both kinds are one draw.
    if (style.shading == QuadShading::Textured) {
        const bool additive = style.blend == BlendMode::Additive;
        for (QuadVertex& c : corners) c.outline = Color{0.0f, 0.0f, 0.0f, additive ? 1.0f : 0.0f};
        if (additive) style.blend = BlendMode::Alpha;
    }
    // Counted before the corners go in, so it is this quad's own index.
    const int quad = static_cast<int>(m_vertices.size() / 4);
    // Compared with the last run alone, which keeps the drawing order: textures A, B, A make three
    // runs.
    if (!m_runs.empty() && SameStyle(m_runs.back().style, style)) {
        ++m_runs.back().count;
    } else {
        m_runs.push_back({style, quad, 1});
    }
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
}

void GlQuadBatch::Flush(RenderStats& stats) {
    if (m_runs.empty()) return;
    const int quads = static_cast<int>(m_vertices.size() / 4);
    EnsureIndices(quads);
    GlState& state = m_resources->State();
    state.UseProgram(m_program->Id());
    m_uniforms.Matrix(m_uViewProj, 0, m_viewProjection);
    state.BindVertexArray(m_vao);
    const GLuint buffer = m_vertexStream.Upload(state, m_vertices.data(), m_vertices.size() * sizeof(QuadVertex));
    if (buffer != m_pointedBuffer) {
        // A vertex array keeps its attributes' buffer: pointed again only when the stream moves on.
        const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, outline)));
        m_pointedBuffer = buffer;
    }
    state.Set(GlState::DepthTesting, m_depthTest);
    if (m_depthTest) state.DepthFunc(GL_LEQUAL);
    // Quads may be tested against depth but write none, so overlapping ones blend in the order
    // they were added.
    state.DepthMask(false);
    state.Set(GlState::Culling, false);
    state.Set(GlState::Blending, true);
    for (const Run& run : m_runs) {
        if (run.style.blend == BlendMode::Additive) {
            // Additive quads that are not Textured come here; AddQuad turned the Textured ones
            // into Alpha. Destination alpha stays as it was.
            state.BlendFunc(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else if (run.style.blend == BlendMode::Alpha) {
            // Premultiplied: the same sums as (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) for alpha-blended quads.
            state.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            state.BlendFunc(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
        }
        const int premultiplied = run.style.blend == BlendMode::Alpha ? 1 : 0;
        if (premultiplied != m_premultiplied) glUniform1i(m_uPremultiplied, m_premultiplied = premultiplied);
        const Texture& texture = run.style.texture ? *run.style.texture : Texture::White();
        const GLuint id = m_resources->Use(texture);
        state.BindVertexArray(m_vao);  // an upload in Use may have bound another
        state.BindTexture(0, id);
        const int sdf = run.style.shading == QuadShading::DistanceField ? 1 : 0;
        if (sdf != m_sdf) glUniform1i(m_uSdf, m_sdf = sdf);
        // The offset is in bytes: a run starting at quad 3 begins at 3 * 6 * 4 = 72.
        glDrawElements(
            GL_TRIANGLES, run.count * 6, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::size_t>(run.first) * 6 * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.quads += run.count;
    }
    // Depth writes stay off: whatever clears or draws opaque turns them on.
    m_vertices.clear();
    m_runs.clear();
}
