// Physics layers: the named layers objects can sit on, and masks over them.
#pragma once

#include <string_view>

namespace Layers {
constexpr int Default = 0;
constexpr int Level = 8;       // blocks, and nothing else: the fire's blast searches it
constexpr int Ball = 9;        // the ball's own collider, which meets blocks
constexpr int Bounds = 10;     // what holds the ball in the field: borders and closed checkpoint rows
constexpr int BallShell = 11;  // the ball's always-solid shell, which meets the bounds only

/// The layer with this name ("Default", "Level", "Ball", "Bounds", "BallShell"), or -1.
int NameToLayer(std::string_view name);
/// A mask with just this layer's bit.
constexpr int Mask(int layer) {
    return layer >= 0 && layer < 32 ? (1 << layer) : 0;
}
constexpr int All = ~0;
}  // namespace Layers
