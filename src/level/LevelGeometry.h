// LevelGeometry: where the parts of a level lie in the level frame (x across,
// y up the level, one grid cell per unit), from the level's setting. The one
// place this is worked out: the builder, the borders, the tracker, the
// previews, the report and the bot all read it here.
//
// A level of n sections, with w = SectionWidth, h = SectionHeight and
// e = EdgesHeight: an empty zone e rows high; then for each section k a
// checkpoint row and the section's h rows (a pitch of h + 1); then an empty
// zone e rows high. The columns are centred on x = 0.
//
//     const LevelGeometry geometry(settings);
//     geometry.CheckpointY(0);        // the first checkpoint row's centre
//     geometry.FinishLineY(sections); // the top of the last section
#pragma once

#include <glm/vec2.hpp>

#include "level/Coordinate.h"
#include "level/LevelSetting.h"

class LevelGeometry {
public:
    constexpr explicit LevelGeometry(const LevelSetting& settings)
        : m_w(settings.SectionWidth()), m_h(settings.SectionHeight()), m_e(settings.EdgesHeight()) {}

    // --- lengths, in rows
    /// Rows from one checkpoint row to the next: the checkpoint row and its section.
    constexpr int SectionPitch() const { return m_h + 1; }
    /// The whole strip of `sections` sections, both empty zones included: the playing field's length L.
    constexpr int Length(int sections) const { return sections * SectionPitch() + 2 * m_e; }

    // --- heights (y)
    /// Where the ball starts: the middle of the bottom empty zone.
    constexpr float BallStartY() const { return 0.5f * static_cast<float>(m_e); }
    /// The bottom edge of checkpoint k's row.
    constexpr int CheckpointRowBottom(int k) const { return m_e + k * SectionPitch(); }
    /// The centre of checkpoint k's row, where the checkpoint stands.
    constexpr float CheckpointY(int k) const { return static_cast<float>(CheckpointRowBottom(k)) + 0.5f; }
    /// The bottom edge of section k's first row (just above its checkpoint row).
    constexpr int SectionBottom(int k) const { return CheckpointRowBottom(k) + 1; }
    /// The finish line of a level of `sections` sections: the top of its last section.
    constexpr float FinishLineY(int sections) const { return static_cast<float>(CheckpointRowBottom(sections)); }
    /// The finish line of a level with no sections, where the tracker's line starts.
    constexpr float EmptyFinishLineY() const { return FinishLineY(0); }

    // --- across (x)
    /// The centre of column 0; column X is centred at FirstColumnX() + X.
    constexpr float FirstColumnX() const { return 0.5f * static_cast<float>(1 - m_w); }
    /// Half the field's width: the field spans x from -HalfWidth() to HalfWidth().
    constexpr float HalfWidth() const { return 0.5f * static_cast<float>(m_w); }

    // --- cells
    /// The centre of cell `cell` of section k.
    constexpr glm::vec2 CellCentre(int k, Coordinate cell) const {
        return {FirstColumnX() + static_cast<float>(cell.X()),
                static_cast<float>(SectionBottom(k) + cell.Y()) + 0.5f};
    }
    /// The cell whose centre is nearest to `position`: the inverse of CellCentre.
    struct Cell {
        int section;  // -1 below the first section
        int column;
        int row;      // within the section; h for the next checkpoint's row
    };
    Cell CellAt(glm::vec2 position) const;

private:
    int m_w;
    int m_h;
    int m_e;
};
