// DebugLabel: the diagnostic line and its drawing.
#include "devtools/DebugLabel.h"

#include "devtools/OverlayLine.h"
#include "platform/core/Engine.h"
#include "platform/ui/Gui.h"

void DebugLabel::Print(std::string_view message) {
    m_message.assign(message);  // keeps its storage: printing every frame allocates nothing new
    m_hasMessage = true;
}

void DebugLabel::Awake() {
    const Engine& engine = GetEngine();
    const OverlayLine line = OverlayLine::ForScreen(engine.screen.Width(), engine.screen.Height());
    m_rect = line.rect;
    m_fontSize = line.fontSize;
    m_gui = engine.Get<Gui>();
    Instance = this;
}

void DebugLabel::OnGUI() {
    if (!m_hasMessage || !m_gui) return;
    const OverlayLine line{m_rect, m_fontSize};
    m_gui->Label(m_rect, m_message, line.Style(m_textColor));
}

void DebugLabel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
