// The level's geometry: the layout every user reads, and the way back from a point to its cell.
#include <gtest/gtest.h>

#include "level/LevelGeometry.h"

TEST(LevelGeometry, PlacesRowsAndCellsAsTheLevelIsBuilt) {
    const LevelGeometry g(LevelSetting(11, 10, 3, 12));  // w 11, h 10, e 3: a pitch of 11 rows
    EXPECT_EQ(g.Length(0), 6);
    EXPECT_EQ(g.Length(1), 17);
    EXPECT_EQ(g.FinishLineY(0), 3.0f);
    EXPECT_EQ(g.FinishLineY(2), 25.0f);
    EXPECT_EQ(g.CheckpointY(0), 3.5f);
    EXPECT_EQ(g.CheckpointY(1), 14.5f);
    EXPECT_EQ(g.BallStartY(), 1.5f);
    EXPECT_EQ(g.CellCentre(0, {0, 0}), glm::vec2(-5.0f, 4.5f));
    EXPECT_EQ(g.CellCentre(1, {10, 9}), glm::vec2(5.0f, 24.5f)) << "the top right cell, just under the finish";
    EXPECT_EQ(g.HalfWidth(), 5.5f);
}

TEST(LevelGeometry, APointNearACellCentreComesBackToThatCell) {
    const LevelGeometry g(LevelSetting(11, 10, 3, 12));
    struct Case {
        int section;
        Coordinate cell;
    };
    for (const Case c : {Case{0, {0, 0}}, Case{0, {10, 9}}, Case{1, {5, 0}}, Case{2, {3, 7}}}) {
        for (const glm::vec2 nudge : {glm::vec2(0.0f), glm::vec2(0.45f, -0.45f), glm::vec2(-0.45f, 0.45f)}) {
            const LevelGeometry::Cell back = g.CellAt(g.CellCentre(c.section, c.cell) + nudge);
            EXPECT_EQ(back.section, c.section) << c.cell.ToString();
            EXPECT_EQ(back.column, c.cell.X()) << c.cell.ToString();
            EXPECT_EQ(back.row, c.cell.Y()) << c.cell.ToString();
        }
    }
    // A checkpoint row is the row past the section below it; under the first section there is none.
    EXPECT_EQ(g.CellAt({0.0f, g.CheckpointY(1)}).section, 0);
    EXPECT_EQ(g.CellAt({0.0f, g.CheckpointY(1)}).row, 10);
    EXPECT_EQ(g.CellAt({0.0f, g.BallStartY()}).section, -1);
}
