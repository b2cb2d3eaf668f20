// Physics layers: the named layers objects can sit on, and masks over them.
#pragma once

#include <string_view>

namespace Layers {
constexpr int Default = 0;
constexpr int Level = 8;  // blocks, checkpoints and borders
constexpr int Ball = 9;

/// The layer with this name ("Default", "Level", "Ball"), or -1.
int NameToLayer(std::string_view name);
/// A mask with just this layer's bit.
constexpr int Mask(int layer) {
    return layer >= 0 && layer < 32 ? (1 << layer) : 0;
}
constexpr int All = ~0;
}  // namespace Layers
