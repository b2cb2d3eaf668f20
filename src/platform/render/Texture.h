// Texture: an image in memory (8-bit RGBA or single-channel), made in code,
// that the renderer uploads on first use and again after every change.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/Color.h"

enum class TextureFormat { RGBA8, R8 };
enum class TextureFilter { Nearest, Linear, Trilinear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    Texture() = default;
    /// A blank (transparent black) image of the given size and format.
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8, std::string name = {});

    // --- size and pixels
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }
    int Channels() const { return m_format == TextureFormat::RGBA8 ? 4 : 1; }
    const std::string& Name() const { return m_name; }
    /// Rows bottom to top (row 0 is the bottom of the picture), as GL reads them.
    const std::vector<std::uint8_t>& Pixels() const {
        if (m_unfilled) MakeBlankPixels();
        return m_pixels;
    }
    /// Writable pixels; call MarkChanged() afterwards so the renderer re-uploads.
    std::vector<std::uint8_t>& MutablePixels() {
        if (m_unfilled) MakeBlankPixels();
        return m_pixels;
    }
    void Resize(int width, int height);

    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void Fill(Color c);

    // --- sampling
    TextureFilter Filter() const { return m_filter; }
    void SetFilter(TextureFilter f) {
        m_filter = f;
        MarkChanged();
    }
    TextureWrap Wrap() const { return m_wrap; }
    void SetWrap(TextureWrap w) {
        m_wrap = w;
        MarkChanged();
    }

    /// Changes on every MarkChanged, so the renderer re-uploads; unique across
    /// all textures, so a new texture never passes for an old one.
    std::uint64_t Version() const { return m_version; }
    void MarkChanged() { m_version = NextVersion(); }

    /// A 1x1 white image: the texture of materials that set none.
    static const Texture& White();

private:
    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::RGBA8;
    TextureFilter m_filter = TextureFilter::Linear;
    TextureWrap m_wrap = TextureWrap::Clamp;
    std::string m_name;
    // A blank image takes its memory when its pixels are first asked for: a
    // picture nobody reads (a headless run's) never touches a page of it.
    mutable std::vector<std::uint8_t> m_pixels;
    mutable bool m_unfilled = false;
    std::uint64_t m_version = NextVersion();

    /// The blank pixels, made.
    void MakeBlankPixels() const;
    static std::uint64_t NextVersion();
};
