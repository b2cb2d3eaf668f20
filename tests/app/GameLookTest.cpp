// The look drawn a piece at a time, as the start-up draws it: the same
// textures and sprites as drawn at once, each in its place from the start.
#include <gtest/gtest.h>

#include "app/AssetTestFolder.h"
#include "app/GameLook.h"
#include "app/assets/GameAssets.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Texture.h"
#include "support/TempCacheFolder.h"

namespace {
void ExpectSame(const Texture& pieces, const Texture& once) {
    SCOPED_TRACE(once.Name());
    EXPECT_EQ(pieces.Width(), once.Width());
    EXPECT_EQ(pieces.Filter(), once.Filter());
    EXPECT_EQ(pieces.Wrap(), once.Wrap());
    EXPECT_TRUE(pieces.Pixels() == once.Pixels());
}
}  // namespace

TEST(GameLook, DrawnInPiecesItHasTheTexturesAndSpritesDrawnAtOnce) {
    const TempCacheFolder cache;  // the sprites drawn, not taken from the cache
    GameAssets assets;
    AssetReport report;
    ASSERT_TRUE(LoadGameAssets(ShippedAssetsPath(), assets, report)) << report.ToString();
    // The calm stripes from their own data, unlike the others.
    assets.look.reducedMotion.calmStripePairs = 3;
    assets.look.reducedMotion.calmStripeShade = 0.8f;

    GameLook pieces(assets, nullptr, GeneratedSprites::Pixels::Drawn, GeneratedSprites::Drawing::InPieces);
    const Texture* floor = pieces.floor.MainTexture();
    const Texture* stripes = pieces.deathBlock.MainTexture();
    ASSERT_NE(floor, nullptr);
    EXPECT_FALSE(pieces.Finished());
    int calls = 1;
    while (!pieces.DrawNext()) ++calls;
    EXPECT_TRUE(pieces.Finished());
    EXPECT_GT(calls, static_cast<int>(Icon::Count) + 2) << "the sprites and the textures, one at a time";
    EXPECT_TRUE(pieces.DrawNext()) << "nothing more to draw";

    const GameLook once(assets);  // its sprites from the cache the pieces filled

    EXPECT_EQ(pieces.floor.MainTexture(), floor) << "the materials keep their textures as they are drawn";
    EXPECT_EQ(pieces.deathBlock.MainTexture(), stripes);
    ExpectSame(*pieces.floor.MainTexture(), *once.floor.MainTexture());
    ExpectSame(pieces.WarningStripes(), once.WarningStripes());
    ExpectSame(pieces.CalmWarningStripes(), once.CalmWarningStripes());
    EXPECT_TRUE(pieces.CalmWarningStripes().Pixels() == procedural::WarningStripes(64, 3, 0.8f).Pixels());
    EXPECT_TRUE(pieces.Sprites().Atlas().Pixels() == once.Sprites().Atlas().Pixels());

    const GameLook blank(assets, nullptr, GeneratedSprites::Pixels::Blank, GeneratedSprites::Drawing::InPieces);
    EXPECT_TRUE(blank.Finished()) << "a run that draws nothing has nothing to draw";
    EXPECT_EQ(blank.WarningStripes().Width(), once.WarningStripes().Width());
}
