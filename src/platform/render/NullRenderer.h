// NullRenderer: the headless backend. It runs the passes against a batch that
// keeps nothing, touches no GL, and reports zero draw calls.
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
