// Editing a section: the cell cycle, undo and redo, and the unsaved mark.
#include <gtest/gtest.h>

#include "editor/SectionDocument.h"

TEST(SectionDocument, EditsUndoAndRedoStepByStep) {
    SectionDocument doc;
    doc.Open(SectionGrid(3, 2));
    doc.Cycle(1, 0);  // neutral
    doc.Cycle(1, 0);  // death
    doc.Cycle(2, 1);  // neutral
    EXPECT_EQ(doc.grid.At(1, 0), GridCell::Death);
    EXPECT_TRUE(doc.Unsaved());

    doc.Undo();
    EXPECT_EQ(doc.grid.At(2, 1), GridCell::Empty);
    doc.Undo();
    EXPECT_EQ(doc.grid.At(1, 0), GridCell::Neutral);
    doc.Redo();
    EXPECT_EQ(doc.grid.At(1, 0), GridCell::Death);

    // A new edit after an undo drops what was undone.
    doc.Cycle(0, 0);
    EXPECT_FALSE(doc.history.CanRedo());
    doc.Undo();
    doc.Undo();
    doc.Undo();
    EXPECT_FALSE(doc.history.CanUndo());
    EXPECT_EQ(doc.grid, SectionGrid(3, 2));
    EXPECT_FALSE(doc.Unsaved());

    // The third step of the cycle comes back to empty; cells off the grid change nothing.
    doc.Cycle(0, 1);
    doc.Cycle(0, 1);
    doc.Cycle(0, 1);
    doc.Cycle(5, 5);
    EXPECT_EQ(doc.grid.At(0, 1), GridCell::Empty);
}

TEST(SectionGrid, RowsAndSectionRoundTrip) {
    SectionGrid grid(3, 2);
    grid.Set(0, 0, GridCell::Neutral);
    grid.Set(2, 1, GridCell::Death);
    EXPECT_EQ(grid.Rows(), (std::vector<std::string>{"..x", "#.."}));
    const Section section = grid.ToSection("s");
    EXPECT_EQ(SectionGrid::FromSection(section, 3, 2), grid);
}
