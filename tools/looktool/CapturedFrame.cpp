// CapturedFrame: PNG files read with stb_image.
#include "CapturedFrame.h"

#include <array>
#include <cmath>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

// Decodes a PNG into tightly packed RGB bytes and turns such bytes into linear light and
// luminance. Luminance relies on Linear, whose table is filled on its first call.
bool CapturedFrame::Load(const std::filesystem::path& file, CapturedFrame& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 3 forces three channels whatever the file holds, which the size computed below
    // relies on.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
    if (!data) {
        error = file.string() + ": not a readable PNG (" + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgb.assign(data, data + static_cast<std::size_t>(w) * h * 3);
    stbi_image_free(data);
    return true;
}

float Linear(std::uint8_t srgb) {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            // Byte 10 (0.039) takes the straight part, byte 11 (0.043) the power curve.
            t[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table[srgb];
}

float Luminance(const std::uint8_t* rgb) {
    return 0.2126f * Linear(rgb[0]) + 0.7152f * Linear(rgb[1]) + 0.0722f * Linear(rgb[2]);
}
