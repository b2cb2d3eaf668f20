// PngEncoder: channel selection, row order and stb_image_write.
#include "platform/render/PngEncoder.h"

#include <stdexcept>

#include "platform/core/FileStore.h"
#include "platform/render/Texture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

// An image without area gives an empty vector, which WritePng reports as a failure.
std::vector<std::uint8_t> EncodeToPng(const Texture& image, bool withAlpha) {
    const int w = image.Width(), h = image.Height();
    if (w <= 0 || h <= 0) return {};
    const int channels = withAlpha ? 4 : 3;
    const int source = image.Channels();
    const std::vector<std::uint8_t>& pixels = image.Pixels();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * channels);
    // Texture rows start at the bottom and PNG rows at the top, so with h = 3 output row 0 is read
    // from source row 2.
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* from =
            pixels.data() + static_cast<std::size_t>(h - 1 - y) * w * source;  // top row first
        std::uint8_t* to = rows.data() + static_cast<std::size_t>(y) * w * channels;
        for (int x = 0; x < w; ++x, from += source, to += channels) {
            if (source == 4) {
                to[0] = from[0], to[1] = from[1], to[2] = from[2];
                if (withAlpha) to[3] = from[3];
            } else {
                // A source without four channels gives only its first byte, repeated as grey; with
                // alpha asked for, it becomes opaque.
                to[0] = to[1] = to[2] = from[0];
                if (withAlpha) to[3] = 255;
            }
        }
    }
    std::vector<std::uint8_t> png;
    // Rows are packed without padding, hence the stride of w * channels. The encoder passes its
    // output to the callback, with `png` as the context.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            // Appends, so the bytes stay in order however many pieces they arrive in.
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, w, h, channels, rows.data(), w * channels);
    return png;
}

// Leaves `error` untouched on success, so callers go by the return value.
bool WritePng(const std::filesystem::path& file, const Texture& image, bool withAlpha, std::string& error) {
    const std::vector<std::uint8_t> png = EncodeToPng(image, withAlpha);
    if (png.empty()) {
        error = file.string() + ": nothing to write (the picture is empty)";
        return false;
    }
    // Replaced in one step: a full disk leaves the old picture, or none, never half of one.
    try {
        WriteFileAtomically(file, png);
    } catch (const std::exception& e) {
        // The exception stops here: callers see a failed write only as false and this message.
        error = file.string() + ": cannot be written (" + e.what() + ")";
        return false;
    }
    return true;
}
