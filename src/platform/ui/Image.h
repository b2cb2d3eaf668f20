// Image: an interface picture: a sprite (or a plain rectangle without one)
// in its colour, drawn whole, 9-sliced, or filled part-way.
#pragma once

#include "platform/ui/Graphic.h"

class Sprite;

enum class ImageType {
    Simple,  // the sprite stretched over the rectangle
    Sliced,  // the sprite's borders kept, its middle stretched
    Filled,  // only the FillAmount of it, from its fill origin
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where filling starts: Left or Right for horizontal fills, Bottom or Top for
/// vertical ones; for radial fills, the edge the sweep starts from.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    const Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(const Sprite* sprite) { m_sprite = sprite; }
    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }

    // --- filling (Filled images)
    /// 0..1; values outside are clamped.
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    FillOrigin GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    /// Radial fills sweep clockwise (default) or counter-clockwise.
    bool FillClockwise() const { return m_clockwise; }
    void SetFillClockwise(bool clockwise) { m_clockwise = clockwise; }

    /// Keep the sprite's proportions inside the rectangle (centred).
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }
    /// Sprite pixels per canvas unit for sliced borders (default 1).
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { m_pixelsPerUnit = ppu > 0.0f ? ppu : m_pixelsPerUnit; }

    void Draw(UiDrawContext& context, const RectLayout& layout, float opacity) override;

private:
    const Sprite* m_sprite = nullptr;
    ImageType m_type = ImageType::Simple;
    float m_fillAmount = 1.0f;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = FillOrigin::Left;
    bool m_clockwise = true;
    bool m_preserveAspect = false;
    float m_pixelsPerUnit = 1.0f;
};
