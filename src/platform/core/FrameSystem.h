// FrameSystem: a platform subsystem (input, physics, drawing, captures) that
// the scene calls at its fixed places in the frame. See Scene.h for the order.
#pragma once

class Scene;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    /// Read the window, touches or the replay: before anything else.
    virtual void PollInput(Scene& scene) {}
    /// Fixed physics steps scaled by the clock, each followed by its contact reports.
    virtual void StepPhysics(Scene& scene) {}
    /// Draw the 3D view and the interface canvas, after LateUpdate.
    virtual void Render(Scene& scene) {}
    /// Draw what OnGUI queued, and present, after every OnGUI.
    virtual void RenderOverlay(Scene& scene) {}
    /// Captures and other end-of-frame work, after OnPostRender.
    virtual void EndFrame(Scene& scene) {}
};
