// Coordinate: the text form of a section cell.
#include "level/Coordinate.h"

std::string Coordinate::ToString() const {
    return std::to_string(m_x) + ", " + std::to_string(m_y);
}
