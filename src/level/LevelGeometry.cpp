// LevelGeometry: the point-to-cell rounding, the one rule that is not a single line.
#include "level/LevelGeometry.h"

#include <cmath>

LevelGeometry::Cell LevelGeometry::CellAt(glm::vec2 position) const {
    Cell cell{};
    cell.column = static_cast<int>(std::lround(position.x - FirstColumnX()));
    const int levelRow = static_cast<int>(std::lround(position.y - static_cast<float>(SectionBottom(0)) - 0.5f));
    cell.section = levelRow >= 0 ? levelRow / SectionPitch() : -1;
    cell.row = levelRow - cell.section * SectionPitch();
    return cell;
}
