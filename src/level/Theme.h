// Theme: one level's colours: background gradient, floor, borders, obstacles, splats, interface tint.
#pragma once

#include "platform/render/Color.h"

struct Theme {
    Color BackgroundTopColor{1, 1, 1, 1};
    Color BackgroundBottomColor{1, 1, 1, 1};
    Color FloorColor{1, 1, 1, 1};
    Color BordersColor{1, 1, 1, 1};
    /// Obstacle colours are only ever taken from the manager's tempReplacement theme.
    Color ObstaclesColor{1, 1, 1, 1};
    Color ObstaclesSplatColor{1, 1, 1, 1};
    Color UI{1, 1, 1, 1};

    bool operator==(const Theme&) const = default;
};
