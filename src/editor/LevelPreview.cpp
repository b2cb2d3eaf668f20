// LevelPreview: painting a level and a contact sheet of sections.
#include "editor/LevelPreview.h"

#include <algorithm>
#include <cmath>

#include "level/LevelGeometry.h"

// Turns level-frame positions into picture pixels and paints levels and sheets with them. The
// layout takes its positions from LevelGeometry and flips y, since a level runs upward and a
// picture downward. PaintLevel paints back to front: background, borders and floor, then each
// section's checkpoint row and blocks, then the finish strip and the ball, so later shapes cover
// earlier ones. PaintContactSheet sets sections out in tiles without the layout. Both hand the
// blocks to PaintSectionCells and finish with EndPaint.
LevelPreviewLayout::LevelPreviewLayout(const LevelSetting& settings, int sections)
    : m_settings(settings),
      m_sections(std::max(0, sections)),
      m_length(LevelGeometry(settings).Length(m_sections)) {}

int LevelPreviewLayout::Width() const { return LEFT_MARGIN + (m_settings.SectionWidth() + 2) * CELL + RIGHT_MARGIN; }
// Level height 0 falls at HEADER + m_length * CELL, so the last CELL is a margin below the start.
int LevelPreviewLayout::Height() const { return HEADER + m_length * CELL + CELL; }
// The extra CELL leaves room for the left border: the floor's left edge, levelX = -HalfWidth,
// lands at 48 + 24 = 72.
float LevelPreviewLayout::PixelX(float levelX) const {
    return LEFT_MARGIN + CELL + (levelX + LevelGeometry(m_settings).HalfWidth()) * CELL;
}
// The level's top end, levelY = m_length, lands at 64, just under the header; each cell down the
// level adds 24 pixels.
float LevelPreviewLayout::PixelY(float levelY) const { return HEADER + (m_length - levelY) * CELL; }
float LevelPreviewLayout::CellCentreX(int column) const { return LevelGeometry(m_settings).CellCentre(0, {column, 0}).x; }
float LevelPreviewLayout::CellCentreY(int section, int row) const {
    return LevelGeometry(m_settings).CellCentre(section, {0, row}).y;
}
float LevelPreviewLayout::CheckpointY(int section) const { return LevelGeometry(m_settings).CheckpointY(section); }
float LevelPreviewLayout::FinishY() const { return LevelGeometry(m_settings).FinishLineY(m_sections); }

void PaintSectionCells(Picture& p, const Section& section, const LevelSetting& settings, float x, float y,
                       float cell) {
    const int h = settings.SectionHeight();
    auto paint = [&](const std::vector<Coordinate>& cells, bool death) {
        for (const Coordinate& c : cells) {
            // Cells outside the section's size are skipped, as they would be painted over the
            // border, a label or the neighbouring tile.
            if (c.X() < 0 || c.X() >= settings.SectionWidth() || c.Y() < 0 || c.Y() >= h) continue;
            // Here y is the top edge of the highest row, so rows count down from h - 1: with h =
            // 10 and 24-pixel cells, row 9 starts at y and row 0 at y + 216. The one-pixel inset
            // on each side leaves a two-pixel gap between neighbouring blocks.
            const float cx = x + c.X() * cell, cy = y + (h - 1 - c.Y()) * cell;
            p.FillRect(cx + 1, cy + 1, cell - 2, cell - 2, death ? PreviewColors::DEATH : PreviewColors::NEUTRAL);
            // The stripes follow the cell size, 8 pixels apart in a level's 24-pixel cells, but
            // stay at least 4 apart; the sheet's 12-pixel cells get exactly 4.
            if (death) p.Stripes(cx + 1, cy + 1, cell - 2, cell - 2, std::max(4.0f, cell / 3), PreviewColors::DEATH_STRIPES);
        }
    };
    paint(section.NeutralBlocks, false);
    // Death blocks come second, so a cell listed in both sets shows as deadly.
    paint(section.DeathBlocks, true);
}

Picture PaintLevel(const std::vector<Section>& sections, const LevelSetting& settings, const std::string& caption,
                   const Font* regular, const Font* bold) {
    const LevelPreviewLayout layout(settings, static_cast<int>(sections.size()));
    constexpr float C = LevelPreviewLayout::CELL;
    Picture p(layout.Width(), layout.Height());
    p.Clear(PreviewColors::BACKGROUND);
    p.Text(bold, 12, 10, 20, caption, PreviewColors::TEXT);
    p.Text(regular, 12, 36, 14, "bottom: the start; yellow rows: checkpoints; top: the finish", PreviewColors::DIM_TEXT);

    const float left = layout.PixelX(-settings.SectionWidth() * 0.5f);
    const float right = layout.PixelX(settings.SectionWidth() * 0.5f);
    const float top = layout.PixelY(static_cast<float>(layout.LevelLength()));
    const float bottom = layout.PixelY(0.0f);
    p.FillRect(left - C, top, C, bottom - top, PreviewColors::BORDER);
    p.FillRect(right, top, C, bottom - top, PreviewColors::BORDER);
    p.FillRect(left, top, right - left, bottom - top, PreviewColors::FLOOR);

    for (std::size_t k = 0; k < sections.size(); ++k) {
        const int section = static_cast<int>(k);
        // CheckpointY is the row's centre, while FillRect wants its top edge: half a cell further
        // up the level, which is the smaller pixel y.
        const float row = layout.PixelY(layout.CheckpointY(section) + 0.5f);
        p.FillRect(left, row, right - left, C, PreviewColors::CHECKPOINT);
        const std::string number = std::to_string(k + 1);
        p.Text(bold, left - C - 8 - Picture::TextWidth(bold, 16, number), row + 3, 16, number, PreviewColors::CHECKPOINT);
        p.Text(regular, right + C + 8, row + 4, 14, sections[k].Name, PreviewColors::DIM_TEXT);
        // Same half-cell step from centre to edge, taken from the section's highest row, because
        // PaintSectionCells starts at the top.
        const float sectionTop = layout.PixelY(layout.CellCentreY(section, settings.SectionHeight() - 1) + 0.5f);
        PaintSectionCells(p, sections[k], settings, left, sectionTop, C);
    }

    // The finish line: a chequered strip just above the last section's top row.
    const float finish = layout.PixelY(layout.FinishY());
    for (int i = 0; i < settings.SectionWidth() * 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            // Each square is half a cell wide and a quarter high, 12 by 6 pixels, so two per
            // column span the floor. The two rows start 12 pixels above the finish height and end
            // exactly on it; i + j alternates the colours both ways.
            p.FillRect(left + i * C * 0.5f, finish - C * 0.5f + j * C * 0.25f, C * 0.5f, C * 0.25f,
                       (i + j) % 2 ? PreviewColors::FINISH_DARK : PreviewColors::FINISH_LIGHT);
        }
    }
    p.Text(bold, right + C + 8, finish - 9, 16, "finish", PreviewColors::TEXT);

    // The ball where it starts.
    const float bx = layout.PixelX(0.0f), by = layout.PixelY(LevelGeometry(settings).BallStartY());
    for (float dy = -0.4f * C; dy <= 0.4f * C; dy += 1.0f) {
        // The ball is a stack of one-pixel rows: 0.16 * C * C is the square of its 0.4 * C radius,
        // and half is the half-width of the circle at dy. The max keeps rounding at the rim from
        // handing sqrt a negative number.
        const float half = std::sqrt(std::max(0.0f, 0.16f * C * C - dy * dy));
        p.FillRect(bx - half, by + dy, 2 * half, 1.0f, PreviewColors::BALL);
    }
    p.Text(regular, right + C + 8, by - 8, 14, "start", PreviewColors::DIM_TEXT);
    p.EndPaint();
    return p;
}

Picture PaintContactSheet(const std::vector<SheetEntry>& entries, const LevelSetting& settings,
                          const std::string& caption, const Font* regular, const Font* bold) {
    constexpr float CELL = 12;
    constexpr int COLUMNS = 5;
    constexpr float PAD = 16;
    const float gridW = settings.SectionWidth() * CELL, gridH = settings.SectionHeight() * CELL;
    // A tile is never narrower than 196 pixels plus padding, which leaves the labels room under
    // narrow sections. The 52 pixels below the grid hold the two text lines, placed at +6 and +26.
    const float tileW = std::max(gridW, 196.0f) + PAD, tileH = gridH + 52 + PAD;
    // Rounds up, so 11 entries take (11 + 4) / 5 = 3 rows. An empty sheet has 0 rows here and is
    // still given the height of one below.
    const int rows = static_cast<int>((entries.size() + COLUMNS - 1) / COLUMNS);
    Picture p(static_cast<int>(PAD + COLUMNS * tileW), static_cast<int>(64 + std::max(1, rows) * tileH));
    p.Clear(PreviewColors::BACKGROUND);
    p.Text(bold, PAD, 14, 20, caption, PreviewColors::TEXT);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Fills row by row: entry 7 goes to column 2 of row 1.
        const float x = PAD + static_cast<float>(i % COLUMNS) * tileW;
        const float y = 64 + static_cast<float>(i / COLUMNS) * tileH;
        p.FillRect(x, y, gridW, gridH, PreviewColors::FLOOR);
        PaintSectionCells(p, entries[i].section, settings, x, y, CELL);
        p.Text(bold, x, y + gridH + 6, 13, entries[i].label, PreviewColors::TEXT);
        p.Text(regular, x, y + gridH + 26, 12, entries[i].pools, PreviewColors::DIM_TEXT);
    }
    p.EndPaint();
    return p;
}
