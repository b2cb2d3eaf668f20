// Graphic: the drawn colour.
#include "platform/ui/Graphic.h"

#include "platform/render/Material.h"

Color Graphic::DrawnColor(float opacity) const {
    Color c = m_color * m_stateTint;
    if (m_material) c *= m_material->MainColor();
    // Opacity scales alpha alone, so a fading canvas group leaves the hue unchanged.
    c.a *= opacity;
    return c;
}
