// GlRenderer: the GLES 3 backend. Per frame it takes the enabled mesh
// renderers, sprites and cameras from the scene's rosters, sorts the meshes
// by material and mesh, uploads every instance (model matrix, colour,
// shading, texture tiling) into one instance buffer, and draws each mesh with
// one instanced draw per camera for all its plain materials (opaque, with no
// texture or one of two: they differ only per instance) and one per other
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
#include "platform/render/gl/GlState.h"
#include "platform/render/gl/GlStreamBuffer.h"
#include "platform/render/gl/GlUniformCache.h"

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
    /// Create in two halves, for a start-up that does other work while the
    /// driver compiles: Start hands it the programs (nullptr with the reason
    /// when the context is too old), Finish checks them and makes the rest.
    /// Ready: Finish would not wait. Nothing is drawn before Finish.
    static std::unique_ptr<GlRenderer> Start(RenderSurface& surface, std::string& error);
    bool Ready() const { return m_meshProgram.Ready() && m_quadProgram.Ready(); }
    bool Finish(std::string& error);
    ~GlRenderer() override;

    bool IsNull() const override { return false; }
    void Render(Scene& scene) override;
    void RenderOverlay(Scene& scene) override;
    bool ReadScreen(Texture& out) override;
    /// About a megabyte of texels a call: a few milliseconds of a phone's page.
    bool Upload(const Texture& texture) override { return m_resources.UploadPart(texture, 1 << 20); }
    void DropGpuObjects() override;
    bool RebuildGpuObjects(std::string& error) override;

private:
    explicit GlRenderer(RenderSurface& surface) : m_surface(&surface) {}
    bool Build(std::string& error);
    /// Build's halves (see Start).
    bool StartBuild(std::string& error);
    bool FinishBuild(std::string& error);

    struct MeshItem {
        const Material* material;
        const Material* batch;  // the material the batch is drawn with: nullptr for plain ones (see Plain)
        const Mesh* mesh;
        int order;  // 0 opaque, 1 flipped opaque (mirrored), 2 blended
        int texture;  // which texture the instance reads: 0 none, 1 or 2 (see Instance)
        unsigned long long index;  // creation order (Component::Sequence), to keep sorting stable
        glm::mat4 model;
    };
    /// What each instance carries: plain materials (opaque, lit or unlit, no
    /// texture) differ only in these, so all their drawings of one mesh are
    /// one instanced draw whatever their colours.
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 params;  // x: 0 lit, 1 unlit; y: gloss; z: texture, 0 none, 1 the first, 2 the second
        glm::vec4 st;      // the material's texture tiling (xy) and offset (zw)
    };
    struct SpriteItem {
        const SpriteRenderer* renderer;
        float distance;  // from the camera, for far-to-near order
    };

    /// Opaque, lit or unlit: drawn in the shared batches of its mesh, with
    /// at most two textures among them (the batch binds both).
    static bool Plain(const Material& material);
    /// The plain batches' texture slot for `texture` (1 or 2; 0 for none), or -1 when both are taken.
    int PlainSlot(const Texture* texture);
    void Collect(Scene& scene);
    void DrawCamera(Scene& scene, Camera& camera);
    /// The first camera drawn on the screen clears the whole picture with a colour.
    bool ScreenCameraClearsPicture() const;
    void Clear(Camera& camera);
    /// The camera's background gradient, where nothing opaque was drawn yet.
    void DrawBackground(const Camera& camera);
    /// Where the blended meshes start in m_items (its size when there are none).
    std::size_t FirstBlendedItem() const;
    /// Draws m_items[begin, stop).
    void DrawMeshes(const Camera& camera, const glm::mat4& viewProjection, std::size_t begin, std::size_t stop);
    void DrawSprites(const Camera& camera, const glm::mat4& viewProjection, glm::ivec2 size);
    /// Binds `material`'s texture, tiling and blending; nullptr: a plain batch's (white, opaque).
    void UseMaterial(const Material* material);

    RenderSurface* m_surface;
    GlProgram m_meshProgram;
    GlProgram m_quadProgram;
    GlState m_state;  // before the members that set state through it
    GlResources m_resources{m_state};
    GlQuadBatch m_quads;
    GlStreamBuffer m_instances{GL_STREAM_BUFFERS > 3 ? 3 : GL_STREAM_BUFFERS};  // one upload a frame
    GLuint m_instanceBuffer = 0;    // this frame's matrices
    struct {
        GLint viewProj, mode, topColor, bottomColor, texture, texture2, sunDirection, sunColor, skyColor,
            groundColor, eye;
    } m_u{};
    int m_mode = -1;  // u_mode's value now (-1 not set)
    GlUniformCache m_meshUniforms;  // the mesh program's view, lights and eye

    const Texture* m_plainTextures[2] = {nullptr, nullptr};  // this frame's textures of plain batches
    std::vector<Camera*> m_cameras;
    std::vector<MeshItem> m_items;
    std::vector<Instance> m_instanceData;
    std::vector<SpriteRenderer*> m_spriteRenderers;
    std::vector<SpriteItem> m_sprites;
    long m_frame = 0;
    long m_uploadsBefore = 0;  // the resources' texture uploads when this frame began
};
