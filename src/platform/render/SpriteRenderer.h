// SpriteRenderer: draws a sprite as a flat quad in its object's x-y plane
// (the splat decals left where blocks blow up), blended over what is drawn.
// Its size is the sprite's pixel size over its pixels per unit, times the
// object's scale; its colour is its own tint times the shared material's "_Color".
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentRoster.h"
#include "platform/render/Color.h"

class Material;
class Sprite;

class SpriteRenderer : public Component {
public:
    const Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(const Sprite* sprite) { m_sprite = sprite; }
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    /// Optional, shared: themes recolour every splat through its "_Color".
    Material* SharedMaterial() const { return m_material; }
    void SetSharedMaterial(Material* material) { m_material = material; }
    /// Higher orders draw later (over lower ones); equal orders far to near.
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // --- hooks: it joins the scene's roster of its kind while enabled, where it is drawn from
    void OnEnable() override;
    void OnDisable() override;

private:
    RosterPlace<SpriteRenderer> m_roster;  // while enabled
    const Sprite* m_sprite = nullptr;
    Material* m_material = nullptr;
    Color m_color = Colors::White;
    int m_sortingOrder = 0;
};
