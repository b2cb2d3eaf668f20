// The icons drawn in code: each is a shape (inside its box, clear at the
// corners), the on and off pictures differ, and drawn a piece at a time they
// are the very same pixels.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/GeneratedSprites.h"
#include "platform/ui/InterfaceAtlas.h"
#include "support/TempCacheFolder.h"

namespace {
// Whether the sprite's pixel (x, y), counted from its rectangle's corner, is inside its shape.
bool Inside(const Sprite& sprite, int x, int y) {
    // The rectangle holds the corner in x, y and the size in z, w, all in pixels of the texture
    // that holds the sprite, so x and y here are offsets from that corner.
    const glm::vec4 r = sprite.Rect();
    // In a distance field the outline runs where the stored value is one half, so alpha above 0.5
    // counts as inside the shape and no blending is involved.
    return sprite.GetTexture()->GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y).a > 0.5f;
}

// The share of the sprite's rectangle that lies inside its shape, from 0 to 1, found by asking
// Inside for each pixel. A 10 by 10 sprite with 25 pixels inside gives 0.25.
float Coverage(const Sprite& sprite) {
    const glm::ivec2 size{sprite.Rect().z, sprite.Rect().w};
    int inside = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) inside += Inside(sprite, x, y);
    return static_cast<float>(inside) / (size.x * size.y);
}

TEST(GeneratedSprites, EachIconIsAShapeWithClearCorners) {
    const GeneratedSprites sprites;
    // Walking from 0 to Icon::Count needs the enumerators to stay contiguous with Count last.
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
        const Sprite& s = sprites.Get(static_cast<Icon>(i));
        // Fatal, because Coverage and Inside read through this pointer.
        ASSERT_NE(s.GetTexture(), nullptr);
        EXPECT_TRUE(s.IsDistanceField());
        const float coverage = Coverage(s);
        // Between 5% and 95% covered: neither an empty picture nor a filled box passes.
        EXPECT_GT(coverage, 0.05f) << s.Name();
        EXPECT_LT(coverage, 0.95f) << s.Name();
        EXPECT_FALSE(Inside(s, 0, 0)) << s.Name() << " corner";
        EXPECT_EQ(s.GetTexture(), &sprites.Atlas()) << "one texture for all";
    }
    for (int i = 0; i < GeneratedSprites::SPLAT_VARIANTS; ++i) EXPECT_GT(Coverage(sprites.Splat(i)), 0.1f);
    // Just the covered shares are compared, so two variants must differ in area and not merely in
    // outline.
    EXPECT_NE(Coverage(sprites.Splat(0)), Coverage(sprites.Splat(1))) << "variants differ";
    // The index wraps around: -1 names the last variant. Comparing addresses shows it is the same
    // sprite and not a lookalike.
    EXPECT_EQ(&sprites.Splat(-1), &sprites.Splat(GeneratedSprites::SPLAT_VARIANTS - 1));
}

TEST(GeneratedSprites, OnAndOffPicturesDiffer) {
    const GeneratedSprites sprites;
    for (auto [on, off] :
         {std::pair{Icon::SoundOn, Icon::SoundOff}, {Icon::VibrationOn, Icon::VibrationOff}}) {
        const Sprite& a = sprites.Get(on);
        const Sprite& b = sprites.Get(off);
        const int size = GeneratedSprites::ICON_SIZE;
        int differ = 0;
        // Both icons are read over the same ICON_SIZE square, and a pixel counts when it is inside
        // one shape but not the other.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) differ += Inside(a, x, y) != Inside(b, x, y);
        // More than one pixel in fifty must change, so a stray edge pixel is not enough. For a
        // size of 100 that is over 200 of 10000 pixels.
        EXPECT_GT(differ, size * size / 50);
    }
}
}  // namespace

TEST(GeneratedSprites, ABlankSheetHasEverySpriteInItsPlaceAndNothingDrawn) {
    // Whatever reads a sprite's place or size finds the same in a run that draws nothing.
    const GeneratedSprites drawn;
    // With no shared atlas given, the sheet has a texture of its own, which Coverage can read
    // below.
    const GeneratedSprites blank(nullptr, GeneratedSprites::Pixels::Blank);
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
        const Sprite& d = drawn.Get(static_cast<Icon>(i));
        const Sprite& b = blank.Get(static_cast<Icon>(i));
        EXPECT_EQ(b.Rect(), d.Rect()) << d.Name();
        EXPECT_EQ(b.Border(), d.Border()) << d.Name();
        // Exact equality holds here: a count of zero divided by the area is exactly 0.
        EXPECT_EQ(Coverage(b), 0.0f) << d.Name();
    }
    EXPECT_EQ(blank.Splat(2).Rect(), drawn.Splat(2).Rect());
    EXPECT_EQ(blank.Splat(2).PixelsPerUnit(), drawn.Splat(2).PixelsPerUnit());
}

TEST(GeneratedSprites, DrawnInPiecesIntoTheSharedAtlasIsTheSheetDrawnAtOnce) {
    std::vector<std::uint8_t> once;
    {
        // The block limits this folder's life, so the sheet drawn at once is kept out of the cache
        // that the pieces use below.
        const TempCacheFolder noCache;
        // The sprites are a temporary that ends with this statement, so the pixels are copied out
        // for the later comparison.
        once = GeneratedSprites().Atlas().Pixels();
    }
    const TempCacheFolder cache;  // empty again: every piece is drawn, and then kept
    InterfaceAtlas shared;
    // The reserved area moves the sheet away from the place it has in a texture of its own, so the
    // comparison below must go through each sprite's rectangle.
    shared.Reserve(64, 64);  // text placed first: the sheet lands above it
    GeneratedSprites pieces(&shared, GeneratedSprites::Pixels::Drawn, GeneratedSprites::Drawing::InPieces);
    // Starts at 1 because the call that returns true ends the loop without running its body: two
    // false results and then a true one make three calls.
    int calls = 1;
    while (!pieces.DrawNext()) {
        ASSERT_FALSE(pieces.Finished());
        EXPECT_NE(&pieces.Atlas(), &shared.GetTexture()) << "the shared atlas takes the sheet once it is whole";
        ++calls;
    }
    EXPECT_TRUE(pieces.Finished());
    EXPECT_GT(calls, static_cast<int>(Icon::Count)) << "a piece of a sprite per call";
    // Atlas() names another texture once the last piece is drawn, so a reference taken before that
    // does not lead to the shared one.
    EXPECT_EQ(&pieces.Atlas(), &shared.GetTexture());

    // This must come after the loop above: the finished pieces are what fill the cache it reads.
    const GeneratedSprites cached(nullptr, GeneratedSprites::Pixels::Drawn, GeneratedSprites::Drawing::InPieces);
    EXPECT_TRUE(cached.Finished()) << "nothing left to draw: the sheet came from the cache";
    EXPECT_TRUE(cached.Atlas().Pixels() == once);

    // Every sprite, pixel for pixel, where the shared atlas holds it.
    const GeneratedSprites atOnce;
    // Compares two sprites byte by byte, each from its own corner and with its own texture's width
    // as the row length, at one byte a pixel. With a corner at (64, 64) in a texture 256 wide,
    // pixel (3, 2) is byte 66 * 256 + 67 = 16963. Sizes are compared first, so one loop range fits
    // both.
    auto samePixels = [](const Sprite& a, const Sprite& b) {
        const glm::vec4 ra = a.Rect(), rb = b.Rect();
        if (ra.z != rb.z || ra.w != rb.w) return false;
        const auto& pa = a.GetTexture()->Pixels();
        const auto& pb = b.GetTexture()->Pixels();
        for (int y = 0; y < static_cast<int>(ra.w); ++y)
            for (int x = 0; x < static_cast<int>(ra.z); ++x)
                if (pa[static_cast<std::size_t>(ra.y + y) * a.GetTexture()->Width() + ra.x + x] !=
                    pb[static_cast<std::size_t>(rb.y + y) * b.GetTexture()->Width() + rb.x + x])
                    return false;
        return true;
    };
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i)
        EXPECT_TRUE(samePixels(pieces.Get(static_cast<Icon>(i)), atOnce.Get(static_cast<Icon>(i))))
            << atOnce.Get(static_cast<Icon>(i)).Name();
    for (int i = 0; i < GeneratedSprites::SPLAT_VARIANTS; ++i)
        EXPECT_TRUE(samePixels(pieces.Splat(i), atOnce.Splat(i))) << "splat " << i;
    // The border is not part of what samePixels compares, so it is checked on its own.
    EXPECT_EQ(pieces.Get(Icon::RoundedRect).Border(), atOnce.Get(Icon::RoundedRect).Border());
}
