// Renderer: draws the scene every frame and is the engine service for
// drawing. A frame system: Render draws every enabled camera's view (meshes
// batched into instanced draws, sprite decals, then the passes' world
// drawing) and the canvas; RenderOverlay draws the immediate labels and
// presents the picture. Two backends: GLES 3 (window or offscreen) and null
// (headless: the same walk of the scene, nothing drawn).
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/render/Color.h"

class RenderPass;
class Texture;

/// Counts of the last frame drawn.
struct RenderStats {
    int drawCalls = 0;  // GL draw calls, all cameras and passes
    int instances = 0;  // meshes drawn through instancing
    int batches = 0;    // instanced draws (one per mesh + material pair per camera)
    int quads = 0;      // quads from sprites and passes
    int textureUploads = 0;  // textures put on the GPU (first drawn, or changed)
};

/// The sun and sky that light the Lit materials.
struct Lighting {
    glm::vec3 sunDirection{-0.35f, -1.0f, 0.45f};  // direction the light travels, world space
    Color sunColor{0.75f, 0.75f, 0.72f, 1.0f};
    Color skyColor{0.45f, 0.47f, 0.52f, 1.0f};     // ambient from above
    Color groundColor{0.28f, 0.27f, 0.26f, 1.0f};  // ambient from below
};

class Renderer : public FrameSystem {
public:
    /// True for the headless backend that draws nothing.
    virtual bool IsNull() const = 0;

    // --- passes: not owned; drawn in the order added
    void AddPass(RenderPass& pass) { m_passes.push_back(&pass); }
    void RemovePass(RenderPass& pass);

    // --- look
    const Lighting& GetLighting() const { return m_lighting; }
    void SetLighting(const Lighting& lighting) { m_lighting = lighting; }
    /// What the bars around a letterboxed picture are painted with.
    void SetLetterboxColor(Color c) { m_letterbox = c; }

    // --- the GPU's copies
    /// Puts `texture` on the GPU now, as its first draw would (nothing when
    /// it is there already), a large one a part at a call; true once it is
    /// all there. A start-up does so for what the first frame draws, a call
    /// a step, so that that frame uploads none of it.
    virtual bool Upload(const Texture& /*texture*/) { return true; }

    // --- figures and captures
    const RenderStats& Stats() const { return m_stats; }
    /// Draw calls of the last frame.
    int DrawCallCount() const { return m_stats.drawCalls; }
    /// Copies the next finished picture (canvas and labels included) into
    /// `out` before it is shown; `out` must outlive that frame. nullptr cancels.
    void CaptureNextFrame(Texture* out) { m_capture = out; }
    /// Copies the picture drawn so far this frame (call after Render).
    virtual bool ReadScreen(Texture& out) = 0;

    // --- the GPU context (a browser takes it away under memory pressure)
    /// Lets go of every GPU object (programs, buffers, textures, the targets'
    /// framebuffers): the context lost them, or is about to be replaced.
    /// Nothing may be drawn until RebuildGpuObjects succeeds.
    virtual void DropGpuObjects() {}
    /// In the restored (or a new) current context: makes the programs and
    /// buffers again; textures, meshes and targets follow on first use from
    /// what the CPU side keeps, so the next frame looks as it would have.
    /// False, with the reason in `error`, when the context cannot run them.
    virtual bool RebuildGpuObjects(std::string& /*error*/) { return true; }

protected:
    std::vector<RenderPass*> m_passes;
    Lighting m_lighting;
    Color m_letterbox = Colors::Black;
    RenderStats m_stats;
    Texture* m_capture = nullptr;
};
