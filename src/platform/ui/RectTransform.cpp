// RectTransform: anchor layout and hit tests.
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace {
// Turns anchors, pivot, size and the Transform into a rectangle around the pivot and a matrix to
// picture pixels. Layout climbs the parents by recursion to a canvas, or to the picture itself,
// and LayoutIn multiplies in each level's matrix on the way back. Nothing is cached, so a changed
// setter shows in the next call, at the price of a new climb. The hit test runs the same matrix
// backwards.
glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}
glm::mat3 RotateScale(float radians, glm::vec2 s) {
    const float c = std::cos(radians), n = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * s.x, n * s.x, 0.0f);
    m[1] = glm::vec3(-n * s.y, c * s.y, 0.0f);
    return m;
}
}  // namespace

glm::vec2 RectTransform::AnchoredPosition() const {
    return glm::vec2(GetTransform().LocalPosition());
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    // The depth is written back unchanged: only x and y carry the anchored position.
    const glm::vec3 local = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({p.x, p.y, local.z});
}

void RectTransform::Stretch() {
    m_anchorMin = {0.0f, 0.0f};
    m_anchorMax = {1.0f, 1.0f};
    m_sizeDelta = {0.0f, 0.0f};
    SetAnchoredPosition({0.0f, 0.0f});
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    // With the pivot on the anchor, anchor (1, 1) and position (-10, -10) keep the upper right
    // corner 10 units inside the parent's.
    m_anchorMin = m_anchorMax = m_pivot = anchor;
    m_sizeDelta = size;
    SetAnchoredPosition(position);
}

RectLayout RectTransform::LayoutIn(const RectLayout& parent) const {
    const glm::vec2 span = parent.max - parent.min;
    const glm::vec2 aMin = parent.min + m_anchorMin * span;
    const glm::vec2 aMax = parent.min + m_anchorMax * span;
    const glm::vec2 size = (aMax - aMin) + m_sizeDelta;
    // In a parent 0..200 wide, anchors 0.25 and 0.75 with pivot 0.5 and size delta 20 give a size
    // of 120, the pivot at 100 and a rectangle of -60..60.
    const glm::vec2 pivotAt = aMin + (aMax - aMin) * m_pivot + AnchoredPosition();
    const Transform& t = GetTransform();
    const glm::vec3 xAxis = t.LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = std::atan2(xAxis.y, xAxis.x);
    RectLayout layout;
    // Applied right to left: scale and turn about the pivot, move to it, then the parent's map. In
    // another order the scale would stretch the offset too.
    layout.toPixels = parent.toPixels * Translate(pivotAt) * RotateScale(angle, glm::vec2(t.LocalScale()));
    layout.min = -size * m_pivot;
    layout.max = size * (1.0f - m_pivot);
    return layout;
}

RectLayout RectTransform::CanvasLayout(const Canvas& canvas) {
    const float scale = canvas.ScaleFactor();
    RectLayout layout;
    layout.toPixels = glm::mat3(1.0f);
    layout.toPixels[0][0] = scale;
    layout.toPixels[1][1] = scale;
    layout.min = {0.0f, 0.0f};
    layout.max = canvas.Size();
    return layout;
}

RectLayout RectTransform::Layout() const {
    const Transform* parent = GetTransform().Parent();
    if (parent) {
        const GameObject& above = parent->GetGameObject();
        // The canvas is looked for first, so an object with both components ends the climb.
        if (const Canvas* canvas = above.GetComponent<Canvas>()) return LayoutIn(CanvasLayout(*canvas));
        if (const RectTransform* rt = above.GetComponent<RectTransform>()) return LayoutIn(rt->Layout());
    }
    // Not under a canvas: the picture itself, one unit per pixel.
    const Screen& screen = GetEngine().screen;
    RectLayout whole;
    whole.max = {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    return LayoutIn(whole);
}

glm::vec4 RectTransform::Rect() const {
    const RectLayout layout = Layout();
    return {layout.min, layout.Size()};
}

bool RectTransform::Contains(const RectLayout& layout, glm::vec2 picturePoint) {
    const glm::mat3& m = layout.toPixels;
    const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    // A scale of zero on either axis leaves no inverse; such an element is never hit.
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 local = glm::vec2(glm::inverse(m) * glm::vec3(picturePoint, 1.0f));
    return local.x >= layout.min.x && local.x <= layout.max.x && local.y >= layout.min.y &&
           local.y <= layout.max.y;
}

bool RectTransform::Contains(glm::vec2 picturePoint) const {
    return Contains(Layout(), picturePoint);
}

Canvas* RectTransform::GetCanvas() const {
    return GetComponentInParent<Canvas>();
}
