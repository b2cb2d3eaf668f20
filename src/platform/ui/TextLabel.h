// TextLabel: interface text in DejaVu Sans (regular or bold), laid out in
// its rectangle with an alignment, optionally word-wrapped, optionally with
// an outline so it reads over whatever is drawn behind it, optionally shrunk
// to fit its rectangle's width.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Fonts.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

class TextLabel : public Graphic {
public:
    TextLabel() { m_text.reserve(64); }

    const std::string& Text() const { return m_text; }
    /// Replaces the text; reuses its storage, so short texts allocate nothing.
    void SetText(std::string_view text) { m_text.assign(text.data(), text.size()); }

    /// Em size in canvas units (> 0).
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size > 0.0f ? size : m_fontSize; }
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style) { m_fontStyle = style; }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor anchor) { m_alignment = anchor; }
    bool WordWrap() const { return m_wrap; }
    void SetWordWrap(bool wrap) { m_wrap = wrap; }
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
    /// Whether a line wider than the rectangle is drawn smaller to fit it
    /// (one line, not wrapped; never larger than FontSize).
    bool ShrinkToFit() const { return m_shrink; }
    void SetShrinkToFit(bool shrink) { m_shrink = shrink; }
    /// The rim round the glyphs (it fades with the text); alpha 0, the default: none.
    Color Outline() const { return m_outline; }
    void SetOutline(Color outline) { m_outline = outline; }

    void Draw(UiDrawContext& context, const RectLayout& layout, float opacity) override;

private:
    std::string m_text;
    float m_fontSize = 32.0f;
    FontStyle m_fontStyle = FontStyle::Regular;
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
    bool m_wrap = false;
    bool m_shrink = false;
    float m_lineSpacing = 1.0f;
    Color m_outline{0.0f, 0.0f, 0.0f, 0.0f};
};
