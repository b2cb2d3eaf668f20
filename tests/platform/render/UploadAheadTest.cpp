// Textures put on the GPU before the first frame (a start-up's steps): that
// frame uploads none of them and draws what it would have drawn uploading
// them itself, a large one included, which goes up in parts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/OffscreenFixture.h"
#include "platform/render/SceneTextures.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {
/// An RGBA texture of `width` x `height` whose rows differ (so a part put
/// in the wrong place, or left out, shows), `bright` lighter than the rest.
Texture Rows(int width, int height, bool bright) {
    Texture texture(width, height, TextureFormat::RGBA8, "Rows");
    for (int y = 0; y < height; ++y) {
        const float shade = static_cast<float>(y % 7) / 7.0f;
        for (int x = 0; x < width; ++x) texture.SetPixel(x, y, {bright ? 1.0f : shade, shade, 1.0f - shade, 1.0f});
    }
    return texture;
}

/// Faces of a large texture (over a megabyte: it goes up in parts), a small
/// one and none (the white texture), and a sprite decal, all facing the camera.
struct Textured : OffscreenFixture {
    Mesh quad = Mesh::Quad();
    Texture large = Rows(1024, 400, false);
    Texture small = Rows(16, 16, true);
    Texture decal{8, 8, TextureFormat::R8};
    Sprite decalSprite{&decal};
    Material onLarge{Shading::Unlit, "Large"};
    Material onSmall{Shading::Unlit, "Small"};
    Material plain{Shading::Unlit, "Plain"};

    void Build() {
        onLarge.SetMainTexture(&large);
        onSmall.SetMainTexture(&small);
        decal.Fill({1.0f, 1.0f, 1.0f, 0.5f});
        AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f});
        AddMesh("Large", quad, onLarge, {0.0f, 0.6f, 0.0f}, {2.0f, 1.0f, 1.0f});
        AddMesh("Small", quad, onSmall, {-0.6f, -0.6f, 0.0f});
        AddMesh("Plain", quad, plain, {0.6f, -0.6f, 0.0f});
        scene.CreateObject("Decal").AddComponent<SpriteRenderer>().SetSprite(&decalSprite);
        scene.Start();
    }

    /// Every texture the scene draws uploaded ahead, as a start-up's steps
    /// do; returns the calls it took.
    int UploadAhead() {
        int calls = 0;
        for (const Texture* texture : TexturesDrawn(scene))
            for (bool done = false; !done; ++calls) done = GetRenderer().Upload(*texture);
        return calls;
    }
};

bool SamePixels(const Texture& a, const Texture& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Pixels() == b.Pixels();
}
}  // namespace

TEST(UploadAhead, TheFirstFrameUploadsNothingAndDrawsTheSame) {
    Textured f;
    OPEN_OFFSCREEN_OR_SKIP(f);
    f.Build();
    // The white one, the small one and the decal whole; the large one in two parts.
    EXPECT_EQ(f.UploadAhead(), 5);
    const Texture picture = f.Capture();
    EXPECT_EQ(f.GetRenderer().Stats().textureUploads, 0);

    Textured g;
    ASSERT_TRUE(g.Open());
    g.Build();
    const Texture expected = g.Capture();
    EXPECT_EQ(g.GetRenderer().Stats().textureUploads, 4);
    EXPECT_TRUE(SamePixels(picture, expected));
}

TEST(UploadAhead, ALargeTextureCaughtHalfWayUpIsDrawnWhole) {
    struct Case {
        const char* name;
        std::function<void(Textured&)> meanwhile;  // between its first part and the rest
        bool finishParts;  // the upload's calls go on to the end before the frame
    };
    const std::vector<Case> cases = {
        // Its new pixels throughout, not the first part's old ones.
        {"changed between its parts",
         [](Textured& f) {
             f.large = Rows(1024, 400, true);
             f.onLarge.SetMainTexture(&f.large);
         },
         true},
        // The frame uploads it whole.
        {"drawn before its parts are done", [](Textured&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Textured f;
        OPEN_OFFSCREEN_OR_SKIP(f);
        f.Build();
        ASSERT_FALSE(f.GetRenderer().Upload(f.large));  // the first of its parts
        c.meanwhile(f);
        if (c.finishParts) f.UploadAhead();
        const Texture picture = f.Capture();

        Textured g;
        ASSERT_TRUE(g.Open());
        g.Build();
        c.meanwhile(g);
        EXPECT_TRUE(SamePixels(picture, g.Capture()));
    }
}
