// TextLayout: line breaking and glyph placement.
#include "platform/ui/TextLayout.h"

#include "platform/render/QuadBatch.h"
#include "platform/ui/Font.h"

namespace {
// Breaks text into lines and places its glyphs as quads. NextLine finds one line at a time;
// CountLines repeats it for the number of lines and the widest, which MeasureText reports.
// DrawText needs the count first, to place the block vertically, and then walks the lines again to
// draw them. No line is stored, so both walks must use the same style and width, or the count
// would not match what is drawn.
struct Line {
    std::size_t begin, end;  // the line's text
    // Past the newline or space that ended the line, so that character is neither measured nor
    // drawn; equal to end on the last line.
    std::size_t next;        // where the next line starts
    float width;
};

// The line starting at `begin`: up to a newline, or, when wrapping, up to the
// last space that keeps it within `maxWidth` (a lone long word overflows).
Line NextLine(std::string_view text, std::size_t begin, const TextStyle& style, float maxWidth) {
    const Font& font = *style.font;
    const float k = style.size / Font::BASE_SIZE;
    float width = 0.0f;
    int previous = 0;
    std::size_t lastSpace = std::string_view::npos;
    float widthAtSpace = 0.0f;
    for (std::size_t i = begin; i < text.size();) {
        const std::size_t at = i;
        const int cp = NextCodepoint(text, i);
        if (cp == '\n') return {begin, at, i, width};
        float advance = font.GetGlyph(cp).advance * k;
        if (previous) advance += font.Kerning(previous, cp) * k;
        // With a width of 100, letters of 20 and a space of 10, "aaa bbb" reaches 90 at the first
        // b; the second would make 110, so the line ends at the space with width 60. A space
        // itself never forces a break.
        if (maxWidth > 0.0f && cp != ' ' && width + advance > maxWidth && lastSpace != std::string_view::npos)
            return {begin, lastSpace, lastSpace + 1, widthAtSpace};
        if (cp == ' ') {
            lastSpace = at;
            // Taken before the space's own advance is added, so the space at a break does not push
            // centred or right-aligned text aside.
            widthAtSpace = width;
        }
        width += advance;
        previous = cp;
    }
    return {begin, text.size(), text.size(), width};
}

int CountLines(std::string_view text, const TextStyle& style, float maxWidth, float* widest) {
    int lines = 0;
    std::size_t at = 0;
    for (;;) {
        const Line line = NextLine(text, at, style, maxWidth);
        // Counted before the test for the end, so empty text is one line and MeasureText gives it
        // a line's height.
        ++lines;
        if (widest && line.width > *widest) *widest = line.width;
        if (line.end == text.size()) break;  // a trailing newline gives one more, empty, line
        at = line.next;
    }
    return lines;
}

glm::vec2 Apply(const glm::mat3& m, float x, float y) {
    return glm::vec2(m * glm::vec3(x, y, 1.0f));
}
}  // namespace

glm::vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    if (!style.font) return {0.0f, 0.0f};
    const float k = style.size / Font::BASE_SIZE;
    float widest = 0.0f;
    const int lines = CountLines(text, style, style.wrap ? maxWidth : 0.0f, &widest);
    const Font& f = *style.font;
    const float height =
        (f.Ascent() - f.Descent()) * k + (lines - 1) * f.LineHeight() * k * style.lineSpacing;
    return {widest, height};
}

void DrawText(QuadBatch& batch, const glm::mat3& toPixels, TextRect rect, std::string_view text,
              const TextStyle& style) {
    if (!style.font || text.empty()) return;
    const Font& font = *style.font;
    const float k = style.size / Font::BASE_SIZE;
    const float maxWidth = style.wrap ? rect.x1 - rect.x0 : 0.0f;
    const int lines = CountLines(text, style, maxWidth, nullptr);
    const float lineStep = font.LineHeight() * k * style.lineSpacing;
    const float blockHeight = (font.Ascent() - font.Descent()) * k + (lines - 1) * lineStep;

    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1. Reordering the enum would misplace text.
    const int column = static_cast<int>(style.anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(style.anchor) / 3;     // 0 upper, 1 middle, 2 lower
    float top = rect.y1;
    // A block 40 high in a rectangle from 0 to 100 gets its top at 70 and its bottom at 30.
    if (row == 1) top = (rect.y0 + rect.y1 + blockHeight) * 0.5f;
    if (row == 2) top = rect.y0 + blockHeight;
    float baseline = top - font.Ascent() * k;

    const QuadStyle quadStyle{&font.Atlas(), QuadShading::DistanceField, BlendMode::Alpha};
    std::size_t at = 0;
    for (int l = 0; l < lines; ++l) {
        const Line line = NextLine(text, at, style, maxWidth);
        float pen = rect.x0;
        if (column == 1) pen = (rect.x0 + rect.x1 - line.width) * 0.5f;
        if (column == 2) pen = rect.x1 - line.width;
        int previous = 0;
        for (std::size_t i = line.begin; i < line.end;) {
            const int cp = NextCodepoint(text, i);
            const Font::Glyph& g = font.GetGlyph(cp);
            // Kerning and advance add up as in NextLine; if the two differed, the measured width
            // would no longer align the line.
            if (previous) pen += font.Kerning(previous, cp) * k;
            // A glyph without width adds no quad but still moves the pen.
            if (g.width > 0.0f) {
                const float x0 = pen + g.offsetX * k, x1 = x0 + g.width * k;
                const float y1 = baseline + g.offsetY * k, y0 = y1 - g.height * k;
                const QuadVertex quad[4] = {
                    {glm::vec3(Apply(toPixels, x0, y0), 0.0f), {g.uv.x, g.uv.y}, style.color, style.outline},
                    {glm::vec3(Apply(toPixels, x1, y0), 0.0f), {g.uv.z, g.uv.y}, style.color, style.outline},
                    {glm::vec3(Apply(toPixels, x1, y1), 0.0f), {g.uv.z, g.uv.w}, style.color, style.outline},
                    {glm::vec3(Apply(toPixels, x0, y1), 0.0f), {g.uv.x, g.uv.w}, style.color, style.outline}};
                batch.AddQuad(quadStyle, quad);
            }
            pen += g.advance * k;
            previous = cp;
        }
        at = line.next;
        // Down the rectangle, as y grows upwards.
        baseline -= lineStep;
    }
}
