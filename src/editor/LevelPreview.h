// LevelPreview: pictures of levels and sections for designers. A level is
// drawn whole, top-down, bottom of the level at the bottom of the picture,
// laid out as the level builder lays it: the empty zone, then for each
// section its checkpoint row (numbered from 1) and its blocks, the finish
// line at the top of the last section, and the empty zone above it. A
// contact sheet shows many sections side by side with their names.
#pragma once

#include <string>
#include <vector>

#include "editor/Picture.h"
#include "level/LevelSetting.h"
#include "level/Section.h"
#include "platform/render/Color.h"

class Font;

namespace PreviewColors {
constexpr Color BACKGROUND{0.10f, 0.11f, 0.14f, 1.0f};
constexpr Color FLOOR{0.80f, 0.82f, 0.86f, 1.0f};
constexpr Color BORDER{0.30f, 0.33f, 0.40f, 1.0f};
constexpr Color NEUTRAL{0.33f, 0.45f, 0.66f, 1.0f};
constexpr Color DEATH{0.86f, 0.22f, 0.16f, 1.0f};
constexpr Color DEATH_STRIPES{0.35f, 0.04f, 0.03f, 0.85f};
constexpr Color CHECKPOINT{0.98f, 0.78f, 0.16f, 1.0f};
constexpr Color FINISH_DARK{0.08f, 0.08f, 0.10f, 1.0f};
constexpr Color FINISH_LIGHT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color BALL{0.95f, 0.35f, 0.55f, 1.0f};
constexpr Color TEXT{0.93f, 0.94f, 0.96f, 1.0f};
constexpr Color DIM_TEXT{0.62f, 0.65f, 0.70f, 1.0f};
}  // namespace PreviewColors

/// Where a level's picture puts things.
class LevelPreviewLayout {
public:
    static constexpr int CELL = 24;           // pixels per grid cell
    static constexpr int LEFT_MARGIN = 48;    // checkpoint numbers
    static constexpr int RIGHT_MARGIN = 230;  // section names
    static constexpr int HEADER = 64;         // the caption

    LevelPreviewLayout(const LevelSetting& settings, int sections);

    int Width() const;
    int Height() const;
    /// Level length in cells: both empty zones and every section with its checkpoint row.
    int LevelLength() const { return m_length; }
    /// The picture pixel (top-left origin) of a level-frame point (x across, y up the level).
    float PixelX(float levelX) const;
    float PixelY(float levelY) const;
    /// Level-frame centre of cell (X, Y) of section k, and of checkpoint k's row (as the builder places them).
    float CellCentreX(int column) const;
    float CellCentreY(int section, int row) const;
    float CheckpointY(int section) const;
    /// The finish line's height, the top of the last section.
    float FinishY() const;

private:
    LevelSetting m_settings;
    int m_sections;
    int m_length;
};

/// The level built from `sections` in order; `caption` heads the picture.
Picture PaintLevel(const std::vector<Section>& sections, const LevelSetting& settings, const std::string& caption,
                   const Font* regular, const Font* bold);

/// One entry of a contact sheet.
struct SheetEntry {
    Section section;
    std::string label;  // its name
    std::string pools;  // where it is used, e.g. "easy, track 2"
};

/// Every entry as a small grid with its name and pools, several to a row.
Picture PaintContactSheet(const std::vector<SheetEntry>& entries, const LevelSetting& settings,
                          const std::string& caption, const Font* regular, const Font* bold);

/// Paints `section` at (x, y) with `cell` pixels per cell (shared by the sheet and the level).
void PaintSectionCells(Picture& picture, const Section& section, const LevelSetting& settings, float x, float y,
                       float cell);
