// Picture colours compared the way a drawn pixel can be: red, green and blue
// within 0.02, alpha ignored.
#pragma once

#include <cmath>

#include "platform/render/Color.h"

inline bool Near(Color a, Color b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > 0.02f) return false;
    return true;
}
