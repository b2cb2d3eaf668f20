// Gui: the label queue and its drawing.
#include "platform/ui/Gui.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/QuadBatch.h"

Gui::Gui(Fonts* fonts) : m_fonts(fonts) {
    // Both queues get the same room, because DrawOverlay swaps them and each takes its turn as the
    // pending one.
    for (Queue* q : {&m_pending, &m_drawn}) {
        q->text.reserve(4096);
        q->labels.reserve(64);
    }
}

void Gui::Label(glm::vec4 rect, std::string_view text, const GuiStyle& style) {
    // The entry goes in before the text is appended, since its start is the string's size so far.
    // It holds an offset, which stays right when the string grows and moves.
    m_pending.labels.push_back({rect, m_pending.text.size(), text.size(), style});
    m_pending.text.append(text.data(), text.size());
}

// The view points into the drawn queue's own text, so it must be used before the next DrawOverlay.
// An index past the end gives an empty view.
std::string_view Gui::DrawnText(std::size_t index) const {
    if (index >= m_drawn.labels.size()) return {};
    return std::string_view(m_drawn.text).substr(m_drawn.labels[index].begin, m_drawn.labels[index].length);
}

glm::vec4 Gui::DrawnRect(std::size_t index) const {
    return index < m_drawn.labels.size() ? m_drawn.labels[index].rect : glm::vec4(0.0f);
}

const GuiStyle& Gui::DrawnStyle(std::size_t index) const {
    static const GuiStyle none;
    return index < m_drawn.labels.size() ? m_drawn.labels[index].style : none;
}

void Gui::DrawOverlay(Scene& scene, QuadBatch& batch) {
    const float height = static_cast<float>(batch.PixelSize().y);
    if (m_fonts) {
        for (const Entry& e : m_pending.labels) {
            TextStyle style;
            style.font = m_fonts->Get(e.style.fontStyle);
            style.size = e.style.fontSize;
            style.color = e.style.textColor;
            style.anchor = e.style.alignment;
            style.wrap = e.style.wordWrap;
            // Top-left rectangles to the picture's bottom-left pixels.
            const TextRect rect{e.rect.x, height - e.rect.y - e.rect.w, e.rect.x + e.rect.z,
                                height - e.rect.y};
            // In a picture 600 pixels high, a label at y 10 with height 20 runs from 570 to 590
            // above the bottom.
            DrawText(batch, glm::mat3(1.0f), rect, std::string_view(m_pending.text).substr(e.begin, e.length),
                     style);
        }
    }
    // This runs without fonts too, so the pending queue still empties and the Drawn getters still
    // report the frame.
    std::swap(m_pending, m_drawn);
    m_pending.labels.clear();
    m_pending.text.clear();
}
