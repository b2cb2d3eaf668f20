// SectionPath: whether a ball with no fever can cross a section, through empty cells only.
//
// The ball (radius under half a cell) fits a one-cell gap but not the corner
// where two blocks touch diagonally, so a crossing moves between cells that
// share a side: up, down, left or right. Any block, neutral or death, stops it.
#pragma once

#include <vector>

#include "level/Coordinate.h"
#include "level/LevelSetting.h"
#include "level/Section.h"

/// A chain of side-sharing empty cells from the bottom row to the top row of
/// `section` (bottom first), or an empty list when no such chain exists. The
/// chain is a shortest one. Blocks outside the grid are ignored.
std::vector<Coordinate> FindCrossing(const Section& section, const LevelSetting& settings);

/// True when FindCrossing finds a way (found without making the chain).
bool CanCrossWithoutFever(const Section& section, const LevelSetting& settings);
