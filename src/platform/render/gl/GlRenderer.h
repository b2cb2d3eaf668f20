// GlRenderer: the GLES 3 backend. Per frame it collects the enabled mesh
// renderers once, sorts them by material and mesh, uploads every instance
// (model matrix, colour, shading) into one instance buffer, and draws each
// mesh with one instanced draw per camera for all its plain materials
// (opaque, untextured: they differ only per instance) and one per other
// material; then sprite decals and the passes' quads.
// All its per-frame storage is kept, so steady play allocates nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlQuadBatch.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlStreamBuffer.h"

class Camera;
class Material;
class Mesh;
class RenderSurface;
class SpriteRenderer;

class GlRenderer : public Renderer {
public:
    /// Builds the programs in the current GL context; nullptr with the reason
    /// in `error` when the context cannot run them.
    static std::unique_ptr<GlRenderer> Create(RenderSurface& surface, std::string& error);
    ~GlRenderer() override;

    bool IsNull() const override { return false; }
    void Render(Scene& scene) override;
    void RenderOverlay(Scene& scene) override;
    bool ReadScreen(Texture& out) override;

private:
    explicit GlRenderer(RenderSurface& surface) : m_surface(&surface) {}
    bool Build(std::string& error);

    struct MeshItem {
        const Material* material;
        const Material* batch;  // the material the batch is drawn with: nullptr for plain ones (see Plain)
        const Mesh* mesh;
        int order;  // 0 opaque, 1 flipped opaque (mirrored), 2 blended
        unsigned long long index;  // creation order (Component::Sequence), to keep sorting stable
        glm::mat4 model;
    };
    /// What each instance carries: plain materials (opaque, lit or unlit, no
    /// texture) differ only in these, so all their drawings of one mesh are
    /// one instanced draw whatever their colours.
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 params;  // x: 0 lit, 1 unlit; y: gloss
    };
    struct SpriteItem {
        const SpriteRenderer* renderer;
        float distance;  // from the camera, for far-to-near order
    };

    /// Opaque, lit or unlit, untextured: drawn in the shared batches of its mesh.
    static bool Plain(const Material& material);
    void Collect(Scene& scene);
    void DrawCamera(Scene& scene, Camera& camera);
    void Clear(Camera& camera);
    void DrawMeshes(const Camera& camera, const glm::mat4& viewProjection);
    void DrawSprites(const Camera& camera, const glm::mat4& viewProjection, glm::ivec2 size);
    /// Binds `material`'s texture, tiling and blending; nullptr: a plain batch's (white, opaque).
    void UseMaterial(const Material* material);

    RenderSurface* m_surface;
    GlProgram m_meshProgram;
    GlProgram m_quadProgram;
    GlResources m_resources;
    GlQuadBatch m_quads;
    GlStreamBuffer m_instances{3};  // one upload a frame
    GLuint m_instanceBuffer = 0;    // this frame's matrices
    struct {
        GLint viewProj, st, mode, topColor, bottomColor, texture, sunDirection, sunColor, skyColor,
            groundColor, eye;
    } m_u{};

    std::vector<Camera*> m_cameras;
    std::vector<MeshItem> m_items;
    std::vector<Instance> m_instanceData;
    std::vector<SpriteRenderer*> m_spriteRenderers;
    std::vector<SpriteItem> m_sprites;
    long m_frame = 0;
};
