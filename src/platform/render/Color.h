// Color: red, green, blue, alpha, each 0..1.
#pragma once

#include <glm/glm.hpp>

using Color = glm::vec4;

namespace Colors {
constexpr Color White{1, 1, 1, 1};
constexpr Color Black{0, 0, 0, 1};
constexpr Color Clear{0, 0, 0, 0};
}  // namespace Colors
