// Graphic: the base of the interface elements that draw (Image, TextLabel):
// a colour, an optional shared material whose "_Color" tints it (themes
// recolour every interface sprite at once), and whether touches stop on it.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"

class Fonts;
class Material;
class QuadBatch;
struct RectLayout;

/// What elements need while the canvas is drawn.
struct UiDrawContext {
    QuadBatch& batch;
    Fonts* fonts;  // nullptr: text draws nothing
};

class Graphic : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    /// Optional and shared; its "_Color" multiplies the element's colour.
    Material* SharedMaterial() const { return m_material; }
    void SetSharedMaterial(Material* material) { m_material = material; }
    /// Whether touches land on this element (and stop at it), default true.
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }
    /// A further multiplier that a Button sets for its pressed and disabled looks.
    Color StateTint() const { return m_stateTint; }
    void SetStateTint(Color c) { m_stateTint = c; }

    /// The colour drawn: colour x material colour x state tint, alpha x `opacity`.
    Color DrawnColor(float opacity) const;

    /// Adds the element's quads for its placement; `opacity` comes from its canvas groups.
    virtual void Draw(UiDrawContext& context, const RectLayout& layout, float opacity) = 0;

private:
    Color m_color = Colors::White;
    Material* m_material = nullptr;
    Color m_stateTint = Colors::White;
    bool m_raycastTarget = true;
};
