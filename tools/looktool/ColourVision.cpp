// ColourVision: the simulation matrices and the colour distances.
#include "ColourVision.h"

#include <algorithm>
#include <cmath>

// Simulates how a colour looks under a kind of colour vision and measures how far apart two
// colours are, by luminance contrast or by distance in Lab space. The colour functions take linear
// RGB, so sRGB values go through LinearFromSrgb first.
std::string_view Name(Vision vision) {
    switch (vision) {
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Normal: break;
    }
    return "normal";
}

glm::vec3 Seen(glm::vec3 c, Vision vision) {
    // Rows of the published matrices (severity 1), applied to linear RGB.
    glm::vec3 out = c;
    if (vision == Vision::Protanopia)
        out = {0.152286f * c.r + 1.052583f * c.g - 0.204868f * c.b,
               0.114503f * c.r + 0.786281f * c.g + 0.099216f * c.b,
               -0.003882f * c.r - 0.048116f * c.g + 1.051998f * c.b};
    else if (vision == Vision::Deuteranopia)
        out = {0.367322f * c.r + 0.860646f * c.g - 0.227968f * c.b,
               0.280085f * c.r + 0.672501f * c.g + 0.047413f * c.b,
               -0.011820f * c.r + 0.042940f * c.g + 0.968881f * c.b};
    // Negative weights can leave the range: pure red under deuteranopia gets blue -0.01182, raised
    // to 0 here.
    return glm::clamp(out, glm::vec3(0.0f), glm::vec3(1.0f));
}

float RelativeLuminance(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The order of the arguments does not matter; luminances 1 and 0 give 1.05 / 0.05 = 21.
float ContrastRatio(float a, float b) {
    const float hi = std::max(a, b), lo = std::min(a, b);
    return (hi + 0.05f) / (lo + 0.05f);
}

namespace {
glm::vec3 Lab(glm::vec3 c) {
    // Dividing by the white point brings white to about 1 on each axis, hence L near 100 and a and
    // b near 0.
    const float x = (0.4124f * c.r + 0.3576f * c.g + 0.1805f * c.b) / 0.95047f;
    const float y = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    const float z = (0.0193f * c.r + 0.1192f * c.g + 0.9505f * c.b) / 1.08883f;
    // The straight part replaces the cube root near zero, where that is very steep; its offset
    // 16/116 makes black come out at L = 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}
}  // namespace

float DeltaE(glm::vec3 a, glm::vec3 b) { return glm::length(Lab(a) - Lab(b)); }

glm::vec3 LinearFromSrgb(int r, int g, int b) {
    auto lin = [](int v) {
        const float c = static_cast<float>(v) / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return {lin(r), lin(g), lin(b)};
}
