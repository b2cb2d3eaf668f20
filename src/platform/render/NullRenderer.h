// NullRenderer: the headless backend. It lays nothing out (the screen passes
// are skipped), runs the passes' overlays against a batch that keeps nothing
// (immediate labels are taken and forgotten), touches no GL, and reports
// zero draw calls.
#pragma once

#include "platform/render/Renderer.h"

class NullRenderer : public Renderer {
public:
    bool IsNull() const override { return true; }
    void Render(Scene& scene) override;
    void RenderOverlay(Scene& scene) override;
    /// Nothing is ever drawn: `out` becomes transparent black (the picture's size), and false.
    bool ReadScreen(Texture& out) override;

private:
    glm::ivec2 m_size{1, 1};  // the picture at the last Render
};
