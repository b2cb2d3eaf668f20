// AppIcon: the game's desktop icon, painted from its own look: the first
// theme's sky, a wall of neutral blocks with one gap, a death block, and the
// ball rising through the gap on a fire trail.
#pragma once

#include <filesystem>
#include <string>

#include "platform/render/Texture.h"

struct GameAssets;

/// The sizes desktop environments ask for (hicolor theme folders), in pixels.
inline constexpr int APP_ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};  // 192, 512: the web page's too

/// The icon as a `size` x `size` RGBA picture with transparent corners.
Texture PaintAppIcon(int size, const GameAssets& assets);

/// Writes `dir`/hicolor/NxN/apps/`iconName`.png for every size. False with
/// the file and the reason in `error` when one cannot be written.
bool WriteAppIcons(const std::filesystem::path& dir, const std::string& iconName, const GameAssets& assets,
                   std::string& error);
