// PNG encoding of captures: channels with and without alpha, picture rows
// top first, and a clear error for a file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/PngEncoder.h"
#include "platform/render/Texture.h"

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {
// A 3 x 2 picture: bottom row red, green, blue; top row half-transparent white.
Texture Sample() {
    Texture t(3, 2);
    t.SetPixel(0, 0, {1, 0, 0, 1});
    t.SetPixel(1, 0, {0, 1, 0, 1});
    t.SetPixel(2, 0, {0, 0, 1, 1});
    for (int x = 0; x < 3; ++x) t.SetPixel(x, 1, {1, 1, 1, 0.5f});
    return t;
}

TEST(PngEncoder, WritesTheChannelsAskedForTopRowFirst) {
    for (bool alpha : {true, false}) {
        const std::vector<std::uint8_t> png = EncodeToPng(Sample(), alpha);
        ASSERT_GT(png.size(), 8u);
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels =
            stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 0);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        EXPECT_EQ(channels, alpha ? 4 : 3) << "alpha " << alpha;
        // The file's first row is the picture's top: white.
        EXPECT_EQ(pixels[0], 255);
        EXPECT_EQ(pixels[1], 255);
        if (alpha) {
            EXPECT_EQ(pixels[3], 128);
        }
        // Its second row is the bottom: red, green, blue.
        const unsigned char* bottom = pixels + 3 * channels;
        EXPECT_EQ(bottom[0], 255);
        EXPECT_EQ(bottom[1], 0);
        EXPECT_EQ(bottom[channels + 1], 255);
        EXPECT_EQ(bottom[2 * channels + 2], 255);
        stbi_image_free(pixels);
    }
}

TEST(PngEncoder, ReportsFilesItCannotWrite) {
    std::string error;
    const std::filesystem::path bad =
        std::filesystem::temp_directory_path() / "no-such-folder-x" / "shot.png";
    EXPECT_FALSE(WritePng(bad, Sample(), false, error));
    EXPECT_NE(error.find("no-such-folder-x"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(WritePng(std::filesystem::temp_directory_path() / "empty.png", Texture(), false, error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
}
}  // namespace
