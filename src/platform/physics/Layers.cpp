// Physics layers: names to indices.
#include "platform/physics/Layers.h"

namespace Layers {
int NameToLayer(std::string_view name) {
    if (name == "Default") return Default;
    if (name == "Level") return Level;
    if (name == "Ball") return Ball;
    if (name == "Bounds") return Bounds;
    if (name == "BallShell") return BallShell;
    return -1;
}
}  // namespace Layers
