// ColourVision: colours as different eyes see them (the full-strength red-
// and green-blind views of Machado, Oliveira and Fernandes, 2009, in linear
// light), and how far apart two colours stand (WCAG contrast ratio, CIELAB
// distance).
#pragma once

#include <glm/glm.hpp>
#include <string_view>

enum class Vision { Normal, Protanopia, Deuteranopia };
constexpr Vision ALL_VISIONS[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia};
std::string_view Name(Vision vision);

/// `linear`: linear-light RGB, 0..1. The colour as seen with `vision`, clamped to 0..1.
glm::vec3 Seen(glm::vec3 linear, Vision vision);
/// Relative luminance of linear RGB.
float RelativeLuminance(glm::vec3 linear);
/// WCAG contrast ratio of two luminances, 1..21.
float ContrastRatio(float a, float b);
/// CIE 1976 distance of two linear RGB colours in CIELAB (D65); about 2.3 is just noticeable.
float DeltaE(glm::vec3 a, glm::vec3 b);
/// An sRGB "#rrggbb" byte triple to linear light.
glm::vec3 LinearFromSrgb(int r, int g, int b);
