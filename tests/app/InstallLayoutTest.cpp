// Where the program finds its data without --assets, and the icon it paints.
#include <gtest/gtest.h>

#include "app/AppIcon.h"
#include "app/AssetLocation.h"
#include "app/AssetTestFolder.h"
#include "app/assets/GameAssets.h"

namespace {
struct LayoutCase {
    const char* name;
    const char* dataFolder;     // where levels.json is written, under the fake root ("" for nowhere)
    const char* programFolder;  // the program's folder under the fake root
    const char* expected;       // the folder found ("" for none)
};

class AssetLocationTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AssetLocationTest, FindsTheDataBesideTheProgram) {
    const LayoutCase& c = GetParam();
    AssetTestFolder root;
    std::filesystem::create_directories(root.Path() / c.programFolder);
    if (*c.dataFolder) root.Write(std::filesystem::path(c.dataFolder) / "levels.json", "{}");

    const AssetLocation location = LocateAssets(root.Path() / c.programFolder);

    if (*c.expected) {
        EXPECT_EQ(location.found, (root.Path() / c.expected).lexically_normal());
    } else {
        EXPECT_TRUE(location.found.empty());
        // The message names every place it tried, so a player can see what is missing.
        ASSERT_EQ(location.looked.size(), 2u);
        for (const auto& place : location.looked)
            EXPECT_NE(location.NotFoundMessage().find(place.string()), std::string::npos) << place;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetLocationTest,
    ::testing::Values(LayoutCase{"installed", "usr/share/ballgame", "usr/bin", "usr/share/ballgame"},
                      LayoutCase{"installedAsAGame", "usr/share/ballgame", "usr/games", "usr/share/ballgame"},
                      LayoutCase{"buildTree", "checkout/assets", "checkout/build/release", "checkout/assets"},
                      // An installation wins over a checkout that happens to lie two levels up.
                      LayoutCase{"installedBeatsTree", "opt/share/ballgame", "opt/bin", "opt/share/ballgame"},
                      LayoutCase{"nowhere", "", "somewhere/bin", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssetLocation, AFolderWithoutLevelsIsNotTakenForData) {
    AssetTestFolder root;
    root.Write("share/ballgame/look.json", "{}");
    std::filesystem::create_directories(root.Path() / "bin");
    EXPECT_TRUE(LocateAssets(root.Path() / "bin").found.empty());
}

TEST(AppIcon, PaintedFromTheLookWithTransparentCorners) {
    GameAssets assets;
    AssetReport report;
    ASSERT_TRUE(LoadGameAssets(ShippedAssetsPath(), assets, report)) << report.ToString();
    for (const int size : {16, 256}) {
        const Texture icon = PaintAppIcon(size, assets);
        ASSERT_EQ(icon.Width(), size);
        EXPECT_LT(icon.GetPixel(0, 0).a, 0.1f) << size;  // the rounded corner
        EXPECT_GT(icon.GetPixel(size / 2, size / 10).a, 0.99f) << size;  // the sky is opaque
    }
    // The ball sits in the middle, a little below centre, in the ball's own colour.
    const Texture icon = PaintAppIcon(256, assets);
    const Color ball = icon.GetPixel(140, 100);
    const Color expected = assets.look.ball.color;
    EXPECT_NEAR(ball.r, expected.r, 0.05f);
    EXPECT_NEAR(ball.g, expected.g, 0.05f);
    EXPECT_NEAR(ball.b, expected.b, 0.05f);
}
}  // namespace
