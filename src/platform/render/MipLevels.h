// MipLevels: the smaller copies of a texture that trilinear filtering reads,
// made on the processor: each texel the mean of the 2x2 texels above it, as
// glGenerateMipmap's box filter. A software GL driver generates mipmaps by
// compiling blit shaders on first use (about 100 ms of a start on llvmpipe);
// halving a small texture here costs microseconds on every driver.
#pragma once

#include <cstdint>
#include <vector>

/// The level below a `width` x `height` image of `channels` bytes a texel:
/// max(1, width / 2) x max(1, height / 2), written into `out` (resized). An
/// odd side's last row or column is left out, as the halved size rounds down;
/// a side of 1 stays 1.
void HalveTexels(const std::uint8_t* texels, int width, int height, int channels, std::vector<std::uint8_t>& out);
