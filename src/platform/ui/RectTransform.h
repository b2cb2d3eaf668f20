// RectTransform: an interface element's rectangle, placed relative to its
// parent's rectangle (or the canvas) by anchors, a pivot and a size.
//
// The anchors mark two points in the parent's rectangle (0..1 across it);
// the element's size is the distance between them plus SizeDelta, and its
// pivot sits at the anchors' point blended by the pivot, moved by the
// anchored position. The anchored position is the object's Transform local
// position (x, y), so moving the Transform moves the element; the Transform's
// rotation about z and its scale (x, y) turn and scale it about its pivot.
// All in canvas units.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class Canvas;

/// An element's placement: its rectangle relative to its pivot, and the map
/// from that space to picture pixels.
struct RectLayout {
    glm::mat3 toPixels{1.0f};  // 2D affine
    glm::vec2 min{0.0f};       // rectangle corners, local units (pivot at the origin)
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
};

class RectTransform : public Component {
public:
    // --- placement
    glm::vec2 AnchorMin() const { return m_anchorMin; }
    glm::vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMin(glm::vec2 a) { m_anchorMin = a; }
    void SetAnchorMax(glm::vec2 a) { m_anchorMax = a; }
    /// Both anchors at once.
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    glm::vec2 Pivot() const { return m_pivot; }
    void SetPivot(glm::vec2 p) { m_pivot = p; }
    /// The size beyond the anchors' span (the whole size when the anchors meet).
    glm::vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(glm::vec2 s) { m_sizeDelta = s; }
    /// The Transform's local position (x, y).
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);

    /// Fills the parent: anchors at the corners, no extra size, no offset.
    void Stretch();
    /// Anchors and pivot together at `anchor` (0..1 of the parent), `size` big,
    /// `position` away from that point.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f});

    // --- layout
    /// This element's placement inside `parent`'s.
    RectLayout LayoutIn(const RectLayout& parent) const;
    /// This element's placement now, walking up to its canvas.
    RectLayout Layout() const;
    /// Its rectangle relative to its pivot, canvas units: (x, y, width, height).
    glm::vec4 Rect() const;
    /// Whether a picture pixel (origin bottom left) lies on the element.
    bool Contains(glm::vec2 picturePoint) const;
    /// The nearest Canvas on this object or above it, or nullptr.
    Canvas* GetCanvas() const;

    /// The layout of a canvas's own rectangle (the whole picture).
    static RectLayout CanvasLayout(const Canvas& canvas);
    /// Whether `point` lies on `layout`'s rectangle.
    static bool Contains(const RectLayout& layout, glm::vec2 picturePoint);

private:
    glm::vec2 m_anchorMin{0.5f, 0.5f};
    glm::vec2 m_anchorMax{0.5f, 0.5f};
    glm::vec2 m_pivot{0.5f, 0.5f};
    glm::vec2 m_sizeDelta{100.0f, 100.0f};
};
