// Canvas: the root of an interface drawn over the 3D view. Its descendants
// with a RectTransform are laid out in canvas units and drawn in hierarchy
// order (children over their parent, later siblings over earlier ones). The
// canvas scales its units to the picture so the layout designed at the
// reference resolution fits any window.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRoster.h"

class Canvas : public Component {
public:
    /// The size the interface is designed at, canvas units (default 540 x 960).
    glm::vec2 ReferenceResolution() const { return m_reference; }
    void SetReferenceResolution(glm::vec2 size);
    /// 0 scales with the picture's width, 1 with its height, in between blends
    /// the two (logarithmically, so a picture twice as wide and half as high
    /// keeps the scale at 0.5).
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match);
    /// Canvases draw in increasing order; equal orders keep creation order.
    int SortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order) { m_sortOrder = order; }

    /// Picture pixels per canvas unit for a picture of `pixels`.
    float ScaleFactor(glm::vec2 pixels) const;
    /// The same, for the engine's current Screen.
    float ScaleFactor() const;
    /// The canvas's own size in canvas units (the picture over the scale factor).
    glm::vec2 Size() const;

    // --- hooks: it joins the scene's roster of its kind while enabled, where it is drawn from
    void OnEnable() override;
    void OnDisable() override;

private:
    RosterPlace<Canvas> m_roster;  // while enabled
    glm::vec2 m_reference{540.0f, 960.0f};
    float m_match = 0.5f;
    int m_sortOrder = 0;
};
