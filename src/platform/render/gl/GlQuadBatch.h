// GlQuadBatch: collects textured quads and draws runs of the same texture,
// shading and blending in one call each. Storage is kept between frames.
#pragma once

#include "platform/render/gl/GlApi.h"

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/QuadBatch.h"
#include "platform/render/gl/GlStreamBuffer.h"
#include "platform/render/gl/GlUniformCache.h"

class GlProgram;
class GlResources;
struct RenderStats;

class GlQuadBatch : public QuadBatch {
public:
    GlQuadBatch() = default;
    ~GlQuadBatch() override;
    /// Makes the GL objects; the context must be current. GL state is set
    /// through the resources' GlState.
    void Create(const GlProgram& program, GlResources& resources);
    /// Deletes the GL objects (Create makes them again).
    void Drop();

    /// Starts a run of quads seen through `viewProjection`; `depthTest` for 3D passes.
    void Begin(const glm::mat4& viewProjection, glm::ivec2 pixelSize, const Camera* camera, bool depthTest);
    void AddQuad(const QuadStyle& style, const QuadVertex (&corners)[4]) override;
    /// Draws everything added since Begin.
    void Flush(RenderStats& stats);

private:
    struct Run {
        QuadStyle style;
        int first;  // quad index
        int count;
    };
    void EnsureIndices(int quads);

    const GlProgram* m_program = nullptr;
    GlResources* m_resources = nullptr;
    GLuint m_vao = 0, m_indexBuffer = 0;
    GlStreamBuffer m_vertexStream{GL_STREAM_BUFFERS};  // a few flushes a frame, a few frames in flight
    GLint m_uViewProj = -1, m_uSdf = -1, m_uTexture = -1, m_uPremultiplied = -1;
    int m_indexCapacity = 0;  // quads the index buffer covers
    GLuint m_pointedBuffer = 0;  // the vertex buffer the vertex array's attributes read
    int m_sdf = -1, m_premultiplied = -1;  // the uniforms' values now (-1 not set)
    GlUniformCache m_uniforms;             // the projection
    std::vector<QuadVertex> m_vertices;
    std::vector<Run> m_runs;
    glm::mat4 m_viewProjection{1.0f};
    bool m_depthTest = false;
};
