// TextLabel: drawing through the text layout.
#include "platform/ui/TextLabel.h"

#include "platform/ui/RectTransform.h"

// Gathers the label's fields into a TextStyle for DrawText, and returns early when there is no
// text, no font set or no opacity left.
void TextLabel::Draw(UiDrawContext& context, const RectLayout& layout, float opacity) {
    if (m_text.empty() || !context.fonts) return;
    const Color color = DrawnColor(opacity);
    if (color.a <= 0.0f) return;
    TextStyle style;
    style.font = context.fonts->Get(m_fontStyle);
    style.size = m_fontSize;
    style.color = color;
    style.anchor = m_alignment;
    style.wrap = m_wrap;
    style.lineSpacing = m_lineSpacing;
    style.outline = m_outline;
    if (m_shrink && !m_wrap) {
        const float width = MeasureText(m_text, style).x, room = layout.max.x - layout.min.x;
        // Width grows in proportion to size, so one division fits it: 300 wide in a room of 150
        // turns size 32 into 16.
        if (width > room && width > 0.0f) style.size = m_fontSize * room / width;
    }
    DrawText(context.batch, layout.toPixels, {layout.min.x, layout.min.y, layout.max.x, layout.max.y}, m_text,
             style);
}
