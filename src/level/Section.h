// Section: one authored block of the level, the cells of its neutral and of its death blocks.
#pragma once

#include <string>
#include <vector>

#include "level/Coordinate.h"

struct Section {
    /// Where it was authored, e.g. "easy/zigzag" (for messages and debugging only).
    std::string Name;
    /// Cells holding a neutral block; each becomes one block.
    std::vector<Coordinate> NeutralBlocks;
    /// Cells holding a death block; each becomes one block.
    std::vector<Coordinate> DeathBlocks;
};
