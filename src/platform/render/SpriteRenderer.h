// SpriteRenderer: draws a sprite as a flat quad in its object's x-y plane
// (the splat decals left where blocks blow up).
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"

class Sprite;

class SpriteRenderer : public Component {
public:
    const Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(const Sprite* sprite) { m_sprite = sprite; }
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }

private:
    const Sprite* m_sprite = nullptr;
    Color m_color = Colors::White;
};
