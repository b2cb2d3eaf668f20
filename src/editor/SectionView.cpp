// SectionView: painting the editor's screen.
#include "editor/SectionView.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace {
using namespace EditorColors;
constexpr Color BACKGROUND{0.11f, 0.12f, 0.15f, 1.0f};
constexpr Color TEXT{0.92f, 0.93f, 0.95f, 1.0f};
constexpr Color DIM_TEXT{0.62f, 0.65f, 0.70f, 1.0f};
// Same values as BACKGROUND, so the cell frames look like gaps between the cells.
constexpr Color GRID_LINE{0.11f, 0.12f, 0.15f, 1.0f};
constexpr Color DEATH_STRIPES{0.35f, 0.05f, 0.04f, 0.85f};
constexpr Color REACHED{0.95f, 0.72f, 0.20f, 0.22f};
constexpr Color GOOD{0.40f, 0.88f, 0.52f, 1.0f};
constexpr Color BAD{1.00f, 0.45f, 0.38f, 1.0f};
constexpr Color BUTTON{0.26f, 0.30f, 0.38f, 1.0f};
constexpr Color BUTTON_OFF{0.18f, 0.19f, 0.23f, 1.0f};

constexpr float GRID_TOP = 112.0f;
// The constructor starts this strip at x = 44, which leaves the left margin for the row numbers.
constexpr float GRID_SPACE_W = 460.0f;  // room for the grid, pixels
constexpr float GRID_SPACE_H = 500.0f;
constexpr float BUTTON_Y = 836.0f;
constexpr float BUTTON_W = 116.0f;
constexpr float BUTTON_H = 60.0f;

/// Splits `text` into lines no wider than `width` (words longer than a line stay whole).
std::vector<std::string> Wrap(const Font* font, float size, const std::string& text, float width) {
    std::vector<std::string> lines;
    // Extraction splits on any whitespace, so line breaks and repeated spaces in the text become
    // single spaces.
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // The empty-line test lets an overlong word start a line without pushing a blank one
        // before it.
        if (!line.empty() && Picture::TextWidth(font, size, candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    // The loop stores a line only when the next word overflows it, so the last one is still
    // pending here. Empty text gives no lines.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void Centred(Picture& p, const Font* font, float cx, float y, float size, const std::string& text, Color color) {
    p.Text(font, cx - Picture::TextWidth(font, size, text) * 0.5f, y, size, text, color);
}
}  // namespace

SectionView::SectionView(int gridWidth, int gridHeight)
    : m_columns(std::max(1, gridWidth)), m_rows(std::max(1, gridHeight)) {
    // Cells are square and a whole number of pixels, sized by the tighter direction. A 5 x 10 grid
    // gives min(92, 50) = 50, and m_left becomes 44 + (460 - 250) / 2 = 149. The clamp to at least
    // 1 column and row keeps these divisions valid.
    m_cell = std::floor(std::min(GRID_SPACE_W / m_columns, GRID_SPACE_H / m_rows));
    // The minimum wins over the reserved space: beyond 115 columns or 125 rows the grid grows
    // larger than its room.
    m_cell = std::max(m_cell, 4.0f);
    m_left = 44.0f + (GRID_SPACE_W - m_cell * m_columns) * 0.5f;
    m_top = GRID_TOP;
}

std::optional<Coordinate> SectionView::CellAt(float x, float y) const {
    // Must come before the casts: they truncate toward zero, so a point just left of or above the
    // grid would land in column or row 0.
    if (x < m_left || y < m_top) return std::nullopt;
    const int column = static_cast<int>((x - m_left) / m_cell);
    const int fromTop = static_cast<int>((y - m_top) / m_cell);
    if (column >= m_columns || fromTop >= m_rows) return std::nullopt;
    // Screen rows count down and grid rows count up; this undoes CellTop. In the 5 x 10 grid,
    // point (260, 170) gives column 111 / 50 = 2 and fromTop 58 / 50 = 1, so row 8.
    return Coordinate(column, m_rows - 1 - fromTop);
}

SectionView::Rect SectionView::ButtonRect(EditorButton button) const {
    // The order of the enumerators is the order on screen: Undo is slot 0, Play slot 3. None would
    // give slot -1, a rectangle just off the left edge.
    const int index = static_cast<int>(button) - 1;
    // Four buttons leave five equal gaps: (540 - 464) / 5 = 15.2, so Undo starts at 15.2 and Redo
    // at 146.4.
    const float gap = (WIDTH - 4 * BUTTON_W) / 5.0f;
    return {gap + index * (BUTTON_W + gap), BUTTON_Y, BUTTON_W, BUTTON_H};
}

EditorButton SectionView::ButtonAt(float x, float y) const {
    for (EditorButton b : {EditorButton::Undo, EditorButton::Redo, EditorButton::Save, EditorButton::Play}) {
        if (ButtonRect(b).Contains(x, y)) return b;
    }
    return EditorButton::None;
}

// Paints back to front, so the order of the steps matters: the check's marks have to follow the
// cells they lie on. The grid and the check may each be null and are then left out. Loops use the
// size given to the constructor, not the grid's own, so a smaller grid shows empty cells beyond
// its edge.
void SectionView::Paint(Picture& p, const SectionViewState& s, const Font* regular, const Font* bold) const {
    p.Clear(BACKGROUND);
    p.Text(bold, 16, 14, 22, s.title + (s.unsaved ? "  *" : ""), TEXT);
    p.Text(regular, 16, 46, 16, s.settingsLine, DIM_TEXT);

    // Column numbers above, row numbers at the left (row 0 at the bottom, where the ball comes in).
    const float numberSize = std::min(15.0f, m_cell * 0.45f);
    for (int x = 0; x < m_columns; ++x)
        Centred(p, regular, CellLeft(x) + m_cell * 0.5f, m_top - numberSize - 8, numberSize, std::to_string(x),
                DIM_TEXT);
    for (int y = 0; y < m_rows; ++y) {
        const std::string n = std::to_string(y);
        // Subtracting the text width right-aligns the numbers, which end 8 pixels left of the grid
        // whatever their digit count.
        p.Text(regular, m_left - 8 - Picture::TextWidth(regular, numberSize, n),
               CellTop(y) + (m_cell - numberSize) * 0.5f - 2, numberSize, n, DIM_TEXT);
    }
    const float gridBottom = m_top + m_rows * m_cell;
    p.Text(regular, m_left, gridBottom + 6, 14, "ball enters here (row 0)", DIM_TEXT);

    if (s.grid) {
        for (int y = 0; y < m_rows; ++y) {
            for (int x = 0; x < m_columns; ++x) {
                const float cx = CellLeft(x), cy = CellTop(y);
                switch (s.grid->At(x, y)) {
                    case GridCell::Empty: p.FillRect(cx, cy, m_cell, m_cell, EMPTY); break;
                    case GridCell::Neutral: p.FillRect(cx, cy, m_cell, m_cell, NEUTRAL); break;
                    case GridCell::Death:
                        p.FillRect(cx, cy, m_cell, m_cell, DEATH);
                        p.Stripes(cx, cy, m_cell, m_cell, m_cell / 3.0f, DEATH_STRIPES);
                        break;
                }
                // Drawn after the fill and the stripes, which would otherwise cover the line.
                p.FrameRect(cx, cy, m_cell, m_cell, 1.0f, GRID_LINE);
            }
        }
    }
    if (s.check) {
        const float half = m_cell * 0.5f;
        if (s.check->crossable) {
            // The crossing as a line through the cell centres.
            const float w = std::max(3.0f, m_cell * 0.18f);
            for (std::size_t i = 0; i < s.check->path.size(); ++i) {
                const Coordinate& c = s.check->path[i];
                const float x = CellLeft(c.X()) + half, y = CellTop(c.Y()) + half;
                // The square marks the cell's centre and is twice as wide as the connecting bar:
                // for a 50 pixel cell, w is 9, the square 18 and the bar 9.
                p.FillRect(x - w, y - w, 2 * w, 2 * w, PATH);
                // The last cell has no successor to join, so this must stop the loop before path[i
                // + 1] is read.
                if (i + 1 == s.check->path.size()) break;
                const Coordinate& n = s.check->path[i + 1];
                const float nx = CellLeft(n.X()) + half, ny = CellTop(n.Y()) + half;
                // The bar is the box around both centres, widened by w / 2 on every side; min and
                // abs make it work in either direction. Centres at x 174 and 224 in one row give a
                // bar from 169.5, 59 wide and 9 high. A diagonal step would fill a whole block
                // instead of a line.
                p.FillRect(std::min(x, nx) - w * 0.5f, std::min(y, ny) - w * 0.5f, std::abs(nx - x) + w,
                           std::abs(ny - y) + w, PATH);
            }
        } else {
            for (const Coordinate& c : s.check->reached)
                p.FillRect(CellLeft(c.X()), CellTop(c.Y()), m_cell, m_cell, REACHED);
            // Framed after the reached cells are filled so the tint cannot cover a frame; the 1
            // pixel inset keeps the grid line visible.
            for (const Coordinate& c : s.check->seal)
                p.FrameRect(CellLeft(c.X()) + 1, CellTop(c.Y()) + 1, m_cell - 2, m_cell - 2,
                            std::max(2.0f, m_cell * 0.1f), SEAL);
        }
        const float y = gridBottom + 30;
        p.Text(bold, 16, y, 17, s.check->Summary(), s.check->crossable ? GOOD : BAD);
    }

    // Messages: the last save, or why the file was refused, wrapped.
    float y = gridBottom + 58;
    for (const std::string& line : Wrap(regular, 15, s.message, WIDTH - 32)) {
        // Keeps messages clear of the legend by dropping the lines that don't fit. With a grid
        // bottom of 612, lines go at 670, 690, 710 and 730; a fifth at 750 is past the limit of
        // 746.
        if (y > BUTTON_Y - 90) break;
        p.Text(regular, 16, y, 15, line, s.messageIsProblem ? BAD : TEXT);
        y += 20;
    }

    // Legend.
    const float ly = BUTTON_Y - 56;
    float lx = 16;
    // lx is captured by reference and moves right with each call, so the calls below set the order
    // of the legend.
    auto swatch = [&](Color c, const char* name, bool stripes, bool frame) {
        // A framed swatch keeps the empty colour inside and shows its own only on the border, as
        // sealing cells do on the grid.
        p.FillRect(lx, ly, 18, 18, frame ? EMPTY : c);
        if (stripes) p.Stripes(lx, ly, 18, 18, 6, DEATH_STRIPES);
        if (frame) p.FrameRect(lx, ly, 18, 18, 3, c);
        lx += 24;
        lx += p.Text(regular, lx, ly, 14, name, DIM_TEXT) + 16;
    };
    swatch(EMPTY, "empty", false, false);
    swatch(NEUTRAL, "neutral #", false, false);
    swatch(DEATH, "death x", true, false);
    swatch(PATH, "path", false, false);
    swatch(SEAL, "sealed by", false, true);

    struct Label {
        EditorButton button;
        const char* name;
        const char* key;
        bool on;
    };
    // The last field changes only the colours: ButtonAt still reports a dimmed Undo or Redo.
    const Label labels[] = {{EditorButton::Undo, "Undo", "Z", s.canUndo},
                            {EditorButton::Redo, "Redo", "Y", s.canRedo},
                            {EditorButton::Save, "Save", "S", true},
                            {EditorButton::Play, "Play", "P", true}};
    for (const Label& l : labels) {
        const Rect r = ButtonRect(l.button);
        p.FillRect(r.x, r.y, r.w, r.h, l.on ? BUTTON : BUTTON_OFF);
        Centred(p, bold, r.x + r.w * 0.5f, r.y + 10, 20, l.name, l.on ? TEXT : DIM_TEXT);
        Centred(p, regular, r.x + r.w * 0.5f, r.y + 36, 13, std::string("key ") + l.key, DIM_TEXT);
    }
    Centred(p, regular, WIDTH * 0.5f, BUTTON_Y + BUTTON_H + 18, 14,
            "click a cell: empty > neutral > death > empty", DIM_TEXT);
    Centred(p, regular, WIDTH * 0.5f, BUTTON_Y + BUTTON_H + 38, 14, "Play returns here when the level ends (Esc)",
            DIM_TEXT);
    p.EndPaint();
}
