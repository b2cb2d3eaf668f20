// RenderPass: drawing that another layer adds to every frame (particles, the
// interface canvas, immediate labels), called by the renderer at its place.
#pragma once

class QuadBatch;
class Scene;

class RenderPass {
public:
    virtual ~RenderPass() = default;
    /// In each camera's view, after its opaque meshes and decals (blended, depth-tested).
    virtual void DrawWorld(Scene& scene, QuadBatch& batch) {}
    /// Over the 3D view in picture pixels, once per frame (the canvas).
    virtual void DrawScreen(Scene& scene, QuadBatch& batch) {}
    /// After every OnGUI, last before the picture is shown (immediate labels).
    virtual void DrawOverlay(Scene& scene, QuadBatch& batch) {}
};
