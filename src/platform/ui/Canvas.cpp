// Canvas: scale from the reference resolution.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

// Works out how many picture pixels a canvas unit covers, and keeps the canvas in the scene's
// roster while it is enabled. Size divides the screen by that same factor. Reference sizes of zero
// or less are ignored, so the divisions and logarithms in ScaleFactor stay defined.
void Canvas::SetReferenceResolution(glm::vec2 size) {
    if (size.x > 0.0f && size.y > 0.0f) m_reference = size;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    m_match = std::clamp(match, 0.0f, 1.0f);
}

float Canvas::ScaleFactor(glm::vec2 pixels) const {
    // Raising the size to at least 1 avoids log2(0) for an empty window. With the defaults, 1080 x
    // 960 gives logarithms 1 and 0, blended to 0.5, so the scale is about 1.41.
    const float byWidth = std::log2(std::max(pixels.x, 1.0f) / m_reference.x);
    const float byHeight = std::log2(std::max(pixels.y, 1.0f) / m_reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * m_match);
}

float Canvas::ScaleFactor() const {
    const Screen& screen = GetEngine().screen;
    return ScaleFactor({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
}

glm::vec2 Canvas::Size() const {
    const Screen& screen = GetEngine().screen;
    return glm::vec2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height())) / ScaleFactor();
}

// --- the scene's roster of Canvass, joined while enabled

void Canvas::OnEnable() {
    // Looked up on the first enable only; OnDisable and later enables reuse the pointer.
    if (!m_roster.roster) m_roster.roster = &GetScene().Roster<Canvas>();
    m_roster.roster->Join(*this, m_roster.slot);
}

void Canvas::OnDisable() {
    if (m_roster.roster) m_roster.roster->Leave(m_roster.slot);
}
