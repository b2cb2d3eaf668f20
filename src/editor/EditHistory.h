// EditHistory: undo and redo for the section editor, as whole grids (a
// section is a few hundred bytes, so snapshots are the simplest true record).
#pragma once

#include <vector>

#include "editor/SectionGrid.h"

class EditHistory {
public:
    /// Starts over from `grid`, with nothing to undo or redo.
    void Reset(const SectionGrid& grid) {
        m_states.assign(1, grid);
        m_at = 0;
    }
    /// Records `grid` as the next state; anything that was undone is dropped.
    void Record(const SectionGrid& grid) {
        m_states.resize(m_at + 1);
        m_states.push_back(grid);
        ++m_at;
    }
    bool CanUndo() const { return m_at > 0; }
    bool CanRedo() const { return m_at + 1 < m_states.size(); }
    /// The state before the current one (the current one when there is none).
    const SectionGrid& Undo() {
        if (CanUndo()) --m_at;
        return m_states[m_at];
    }
    const SectionGrid& Redo() {
        if (CanRedo()) ++m_at;
        return m_states[m_at];
    }

private:
    std::vector<SectionGrid> m_states{SectionGrid{}};
    std::size_t m_at = 0;
};
