// ScreenText: shown labels gathered and handed to the page.
#include "platform/web/ScreenText.h"

#include <emscripten.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/TextLabel.h"

// clang-format off
EM_JS(void, ballgame_web_show_text, (const char* lines), {
    var element = document.getElementById('screen-text');
    if (!element) return;
    // The same text node changed in place: the page lays out one text again,
    // with no node taken out and another made.
    var node = element.firstChild;
    if (node && node.nodeType === Node.TEXT_NODE && !node.nextSibling) {
        node.nodeValue = UTF8ToString(lines);
    } else {
        element.textContent = UTF8ToString(lines);
    }
});
// clang-format on

ScreenText::ScreenText() {
    m_shown.reserve(2048);
    m_next.reserve(2048);
}

void ScreenText::EndFrame(Scene& scene) {
    if (++m_frame < PERIOD) return;
    m_frame = 0;
    m_next.clear();
    for (const Component* c : scene.Components()) {
        const auto* label = dynamic_cast<const TextLabel*>(c);
        if (!label || !label->IsActiveAndEnabled() || label->Text().empty()) continue;
        // The parent's name too: many labels share a plain name ("Number", "Title").
        const GameObject& object = label->GetGameObject();
        if (const Transform* parent = object.GetTransform().Parent())
            m_next.append(parent->GetGameObject().Name()).push_back('/');
        m_next.append(object.Name()).append(": ").append(label->Text()).push_back('\n');
    }
    if (m_next == m_shown) return;
    m_shown.swap(m_next);
    ballgame_web_show_text(m_shown.c_str());
}
