// CapturedFrame: one captured picture read back from its PNG file, as
// linear-light relative luminance and sRGB colour per pixel, top row first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct CapturedFrame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // sRGB bytes, three per pixel, top row first

    /// Reads `file`; false with `error` naming the file and the problem.
    static bool Load(const std::filesystem::path& file, CapturedFrame& out, std::string& error);

    const std::uint8_t* Pixel(int x, int y) const { return &rgb[3 * (static_cast<std::size_t>(y) * width + x)]; }
};

/// sRGB byte to linear light, 0..1.
float Linear(std::uint8_t srgb);
/// Relative luminance (WCAG) of an sRGB pixel, 0..1.
float Luminance(const std::uint8_t* rgb);
