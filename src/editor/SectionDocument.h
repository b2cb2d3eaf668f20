// SectionDocument: the section being edited, its undo history, and what the
// designer was last told. It outlives the editor's scene, so a play of the
// section and the return to the editor keep every edit and the history.
#pragma once

#include <string>

#include "editor/EditHistory.h"
#include "editor/SectionGrid.h"

struct SectionDocument {
    std::string title;         // the file and the section's name
    std::string settingsLine;  // the level setting's dimensions
    SectionGrid grid;
    SectionGrid saved;  // as the file holds it (an unreadable file: as it was opened)
    EditHistory history;
    std::string message;
    bool messageIsProblem = false;

    /// Starts editing `opened`: it becomes the saved state, with no history.
    void Open(const SectionGrid& opened) {
        grid = opened;
        saved = opened;
        history.Reset(opened);
    }
    bool Unsaved() const { return grid != saved; }

    // --- edits (each is one step of the history)
    void Cycle(int x, int y) {
        if (!grid.Contains(x, y)) return;
        grid.Cycle(x, y);
        history.Record(grid);
    }
    void Undo() { grid = history.Undo(); }
    void Redo() { grid = history.Redo(); }

    void Tell(std::string text, bool problem) {
        message = std::move(text);
        messageIsProblem = problem;
    }
};
