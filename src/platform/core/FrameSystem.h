// FrameSystem: a platform subsystem (input, physics, drawing, captures) that
// the scene calls at its fixed places in the frame. See Scene.h for the order.
#pragma once

class Scene;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    /// How many fixed physics steps this frame takes, asked once per frame
    /// right after the clock advances (0: none, as for a system without physics).
    virtual int PlanSteps(Scene& scene) { return 0; }
    /// Read the window, touches or the replay: before anything else, and again
    /// before each further physics step of the frame, up to that step's tick
    /// (Clock::StepTick).
    virtual void PollInput(Scene& scene) {}
    /// The next of the fixed physics steps planned, followed by its contact
    /// reports; called once per step (once when there is none), after PollInput.
    virtual void StepPhysics(Scene& scene) {}
    /// Draw the 3D view and the interface canvas, after LateUpdate.
    virtual void Render(Scene& scene) {}
    /// Draw what OnGUI queued, and present, after every OnGUI.
    virtual void RenderOverlay(Scene& scene) {}
    /// Captures and other end-of-frame work, after OnPostRender.
    virtual void EndFrame(Scene& scene) {}
};
