// CanvasRenderer: hierarchy walks for drawing and for raycasts.
#include "platform/ui/CanvasRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Fonts.h"
#include "platform/render/QuadBatch.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {
// The placement of `object` inside its parent's, and the group on it, found in one pass over its components.
struct Node {
    // Walks the canvas trees to draw them and to find the graphic under a point. Both walks take
    // their canvases from CollectCanvases and their rectangles from Place, and both go parent
    // first, then children in order, so hits follow the drawing order. Layouts, opacity and the
    // blocking flag are handed down from parent to child as arguments. Opacity matters to drawing
    // only: the raycast does not look at it.
    RectLayout layout;
    const CanvasGroup* group = nullptr;
};

Node Place(const GameObject& object, const RectLayout& parent) {
    // Starting from the parent's layout lets an object without a RectTransform pass it on
    // unchanged to its children.
    Node node{parent, nullptr};
    const Canvas* canvas = nullptr;
    for (const auto& c : object.Components()) {
        if (auto* rt = dynamic_cast<const RectTransform*>(c.get()))
            node.layout = rt->LayoutIn(parent);
        else if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled())
            node.group = g;
        else if (auto* cv = dynamic_cast<const Canvas*>(c.get()); cv && cv->Enabled())
            canvas = cv;
    }
    // Applied after the loop so that an enabled Canvas overrides a RectTransform on the same
    // object, whichever comes first among the components.
    if (canvas) node.layout = RectTransform::CanvasLayout(*canvas);
    return node;
}

struct Hit {
    Graphic* graphic = nullptr;
};

void RaycastVisit(const GameObject& object, const RectLayout& parent, bool blocking, glm::vec2 point,
                  Hit& hit) {
    if (!object.ActiveSelf()) return;
    const Node node = Place(object, parent);
    // The flag is a by-value copy, so clearing it affects this object and its descendants but not
    // its siblings. Nothing further down sets it back to true.
    if (node.group && !node.group->BlocksRaycasts()) blocking = false;
    if (blocking) {
        for (const auto& c : object.Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            // A later match overwrites an earlier one. Children are visited after their parent and
            // later siblings after earlier ones, so the graphic left at the end is the topmost.
            if (g && g->Enabled() && g->RaycastTarget() && RectTransform::Contains(node.layout, point))
                hit.graphic = g;
        }
    }
    for (const Transform* child : object.GetTransform().Children())
        RaycastVisit(child->GetGameObject(), node.layout, blocking, point, hit);
}
}  // namespace

void CanvasRenderer::CollectCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : scene.Roster<Canvas>().Members()) {
        const Transform* parent = canvas->GetTransform().Parent();
        // The search begins at the parent, so a canvas cannot find itself. A nested canvas is
        // reached through its ancestor's walk and would otherwise be visited twice.
        if (parent && parent->GetGameObject().GetComponentInParent<Canvas>()) continue;  // drawn by its root
        out.push_back(canvas);
    }
    // By sort order, then creation order; insertion sort allocates nothing.
    auto before = [](const Canvas* a, const Canvas* b) {
        return a->SortOrder() != b->SortOrder() ? a->SortOrder() < b->SortOrder() : a->Sequence() < b->Sequence();
    };
    // Sort orders 2, 0, 1 become 0, 2, 1 after the first pass and 0, 1, 2 after the second. The
    // sequence number settles equal orders, so the result does not depend on the roster's order.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && before(out[j], out[j - 1]); --j)
            std::swap(out[j], out[j - 1]);
}

void CanvasRenderer::DrawScreen(Scene& scene, QuadBatch& batch) {
    // The member list is cleared and refilled for each drawing but keeps its capacity.
    CollectCanvases(scene, m_canvases);
    // Bars and panels without a sprite are drawn from the atlas the text and
    // icons share, so the whole interface stays one run.
    if (m_fonts && !m_canvases.empty()) {
        // Set before any canvas is visited, because the graphics drawn below depend on it.
        InterfaceAtlas& atlas = m_fonts->SharedAtlas();
        batch.SetSolidTexel(&atlas.GetTexture(), atlas.SolidTexel());
    }
    UiDrawContext context{batch, m_fonts};
    for (Canvas* canvas : m_canvases) {
        // Place works out the same layout again for the canvas's own object; the root passed here
        // is what it starts from.
        const RectLayout root = RectTransform::CanvasLayout(*canvas);
        Visit(context, canvas->GetGameObject(), root, 1.0f);
    }
}

void CanvasRenderer::Visit(UiDrawContext& context, const GameObject& object, const RectLayout& parent,
                           float opacity) {
    if (!object.ActiveSelf()) return;
    const Node node = Place(object, parent);
    if (node.group) opacity *= node.group->Alpha();
    // A product that has reached zero cannot rise again further down, so the whole subtree is
    // skipped.
    if (opacity <= 0.0f) return;
    for (const auto& c : object.Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled())
            g->Draw(context, node.layout, opacity);
    }
    for (const Transform* child : object.GetTransform().Children())
        Visit(context, child->GetGameObject(), node.layout, opacity);
}

Graphic* CanvasRenderer::Raycast(const Scene& scene, glm::vec2 picturePoint) {
    // Raycast is static and cannot use m_canvases; thread_local gives each calling thread a list
    // of its own.
    thread_local std::vector<Canvas*> canvases;  // kept between calls: no allocation in steady play
    CollectCanvases(scene, canvases);
    Hit hit;
    // One Hit is shared by all canvases, so a match in a later canvas replaces one from an earlier
    // canvas drawn beneath it. With no match the result stays null.
    for (Canvas* canvas : canvases) {
        const RectLayout root = RectTransform::CanvasLayout(*canvas);
        RaycastVisit(canvas->GetGameObject(), root, true, picturePoint, hit);
    }
    return hit.graphic;
}
