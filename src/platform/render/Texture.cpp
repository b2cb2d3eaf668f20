// Texture: pixel storage and access.
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
// Keeps an image as bytes, four per pixel or one, and converts to and from float colours in
// SetPixel and GetPixel. Resize drops the old pixels and marks the image unfilled; the first
// access then allocates zeros. The renderer sees an edit through the new version number from
// MarkChanged, which Fill calls once at its end and SetPixel leaves to its caller. ToByte clamps,
// then rounds: 0.5 gives 127.5 and so 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : m_format(format), m_name(std::move(name)) {
    Resize(width, height);
}

void Texture::Resize(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_pixels.clear();
    m_unfilled = true;
    MarkChanged();
}

void Texture::MakeBlankPixels() const {
    m_pixels.assign(static_cast<std::size_t>(m_width) * m_height * Channels(), 0);
    m_unfilled = false;
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    if (m_unfilled) MakeBlankPixels();
    // Rows follow one another: in a four-channel image 4 wide, pixel (1, 2) starts at byte (2 * 4
    // + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * m_width + x) * Channels();
    if (m_format == TextureFormat::R8) {
        m_pixels[i] = ToByte(c.a);
    } else {
        m_pixels[i] = ToByte(c.r);
        m_pixels[i + 1] = ToByte(c.g);
        m_pixels[i + 2] = ToByte(c.b);
        m_pixels[i + 3] = ToByte(c.a);
    }
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Colors::Clear;
    if (m_unfilled) MakeBlankPixels();
    const std::size_t i = (static_cast<std::size_t>(y) * m_width + x) * Channels();
    // The single channel holds alpha, so it reads back as white with that alpha.
    if (m_format == TextureFormat::R8) return {1.0f, 1.0f, 1.0f, m_pixels[i] / 255.0f};
    return {m_pixels[i] / 255.0f, m_pixels[i + 1] / 255.0f, m_pixels[i + 2] / 255.0f,
            m_pixels[i + 3] / 255.0f};
}

void Texture::Fill(Color c) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) SetPixel(x, y, c);
    MarkChanged();
}

std::uint64_t Texture::NextVersion() {
    // One atomic counter serves all textures, so numbers drawn on different threads still differ.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

const Texture& Texture::White() {
    static const Texture white = [] {
        Texture t(1, 1, TextureFormat::RGBA8, "White");
        t.Fill(Colors::White);
        return t;
    }();
    return white;
}
