// CanvasRenderer: the render pass that draws every canvas over the 3D view,
// and the raycast that finds which element a touch lands on. Elements on
// inactive objects, disabled elements and fully transparent groups are skipped.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/RenderPass.h"

class Canvas;
class Fonts;
class GameObject;
class Graphic;
class Scene;
struct RectLayout;
struct UiDrawContext;

class CanvasRenderer : public RenderPass {
public:
    /// `fonts` (nullable) must outlive the pass.
    explicit CanvasRenderer(Fonts* fonts) : m_fonts(fonts) { m_canvases.reserve(8); }

    void DrawScreen(Scene& scene, QuadBatch& batch) override;

    /// The topmost element under a picture pixel (origin bottom left) that
    /// takes touches: a raycast target, on an active object, enabled, under
    /// groups that block raycasts. nullptr when the touch hits no element.
    static Graphic* Raycast(const Scene& scene, glm::vec2 picturePoint);

    /// The top-level canvases of `scene` in drawing order, into `out` (cleared first).
    static void CollectCanvases(const Scene& scene, std::vector<Canvas*>& out);

private:
    void Visit(UiDrawContext& context, const GameObject& object, const RectLayout& parent, float opacity);

    Fonts* m_fonts;
    std::vector<Canvas*> m_canvases;
};
