// PngEncoder: PNG files from captured pictures (stb_image_write).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class Texture;

/// The PNG bytes of `image` (RGBA8 or R8; its bottom row last in the file, as
/// pictures are seen): 4 channels with `withAlpha`, else 3 (R8 gives grey).
std::vector<std::uint8_t> EncodeToPng(const Texture& image, bool withAlpha);

/// Writes `image` to `file`, replacing it. False with what went wrong (naming the file) in `error`.
bool WritePng(const std::filesystem::path& file, const Texture& image, bool withAlpha, std::string& error);
