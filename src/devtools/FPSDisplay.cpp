// FPSDisplay: frame-time smoothing and its line.
#include "devtools/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "devtools/OverlayLine.h"
#include "platform/core/Engine.h"
#include "platform/ui/Gui.h"

// Update smooths the frame time and OnGUI draws it through Text, which formats into the member
// buffer, so a returned view holds only until the next call.
std::string_view FPSDisplay::Text() {
    // No frame measured yet: no rate rather than an infinite one.
    const long fps = m_deltaTime > 0.0f ? std::lround(1.0f / m_deltaTime) : 0L;
    const int length = std::snprintf(m_text, sizeof m_text, FORMAT, m_deltaTime * 1000.0f, fps);
    // A negative length is a formatting failure and gives an empty line.
    return std::string_view(m_text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

void FPSDisplay::Awake() {
    const Engine& engine = GetEngine();
    const OverlayLine line = OverlayLine::ForScreen(engine.screen.Width(), engine.screen.Height());
    m_rect = line.rect;
    m_fontSize = line.fontSize;
    m_gui = engine.Get<Gui>();
}

void FPSDisplay::Update() {
    // Starting from 0, steady 20 ms frames read 2 ms, then 3.8 ms, so the first readings are low.
    m_deltaTime += (GetEngine().clock.RealDeltaTime() - m_deltaTime) * SMOOTHING;
}

void FPSDisplay::OnGUI() {
    if (!m_gui) return;
    const OverlayLine line{m_rect, m_fontSize};
    m_gui->Label(m_rect, Text(), line.Style(m_textColor));
}
