// CrossingCheck: the editor's live form of the data check's crossing rule.
// It answers with the crossing the check finds or, for a sealed section, with
// where the ball is shut in: the empty cells it can reach from row 0 and the
// blocks directly above them that close the way up.
#pragma once

#include <string>
#include <vector>

#include "editor/SectionGrid.h"
#include "level/Coordinate.h"

struct CrossingCheck {
    bool crossable = false;
    std::vector<Coordinate> path;     // crossable: the crossing, bottom first (as the data check finds it)
    std::vector<Coordinate> reached;  // sealed: empty cells reachable from row 0
    std::vector<Coordinate> seal;     // sealed: blocks directly above a reached cell (all of row 0 when it is shut)
    int highestRow = -1;              // sealed: the highest row reached, -1 when row 0 is shut

    /// One line for the designer: the crossing's length, or "cannot be crossed without fever" and where.
    std::string Summary() const;
};

/// Runs the check on `grid` (the same rule as the data check, see SectionPath).
CrossingCheck CheckCrossing(const SectionGrid& grid);
