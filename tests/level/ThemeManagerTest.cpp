// Colour themes: a drawn theme recolours the level's shared materials; obstacles keep the fixed colours.
#include <gtest/gtest.h>

#include <set>

#include "level/ThemeManager.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"

namespace {

Color Grey(float v) {
    return {v, v, v, 1.0f};
}

/// A theme whose every colour is distinct and carries `base` in red.
Theme MakeTheme(float base) {
    // Green differs from field to field, so two swapped fields show up, and red tells which theme
    // a colour came from: MakeTheme(0.8f) has the floor {0.8, 0.3, 0, 1}. Equal arguments give
    // equal themes, which lets a test rebuild the one it expects.
    Theme t;
    t.BackgroundTopColor = {base, 0.1f, 0, 1};
    t.BackgroundBottomColor = {base, 0.2f, 0, 1};
    t.FloorColor = {base, 0.3f, 0, 1};
    t.BordersColor = {base, 0.4f, 0, 1};
    t.ObstaclesColor = {base, 0.5f, 0, 1};
    t.ObstaclesSplatColor = {base, 0.6f, 0, 1};
    t.UI = {base, 0.7f, 0, 1};
    return t;
}

// The generator and the materials come before the manager that is handed them, so they are still
// there when it is destroyed.
struct ThemeRig {
    Random random;
    Material background{Shading::Gradient, "Background"};
    Material floor, borders, obstacles, splat, deathBlocks;
    Material ui{Shading::Sprite, "UI"};
    ThemeManager manager{random};

    explicit ThemeRig(std::vector<Theme> themes) {
        // A test that predicts the draws seeds its own generator with the same 99, so nothing in
        // this setup may draw a number after this line.
        random.Seed(99);
        manager.SetThemes(std::move(themes));
        manager.SetBackground(&background);
        manager.SetFloor(&floor);
        manager.SetBorders(&borders);
        manager.SetObstacles(&obstacles);
        manager.SetObstaclesSplat(&splat);
        manager.SetSpritesUI(&ui);
        manager.SetDeathBlocks(&deathBlocks, Color(0.9f, 0.3f, 0.0f, 1.0f));
        // No theme in these tests uses 0.05 as its base, so that red value in a material can only
        // come from the replacement.
        manager.tempReplacement = MakeTheme(0.05f);
    }
};

}  // namespace

TEST(ThemeManager, ADrawnThemeColoursEachMaterialAndObstaclesTakeTheReplacementColours) {
    // With a single theme the draw can only give that one, so the expected colours do not depend
    // on the seed.
    ThemeRig rig({MakeTheme(0.8f)});
    rig.floor.SetColor("_TopColor", Grey(0.5f));  // a property the theme does not drive stays
    rig.manager.ApplyRandomScheme();

    const Theme drawn = MakeTheme(0.8f);
    // A reference, so it follows the changes made to the replacement further down.
    const Theme& fixed = rig.manager.tempReplacement;
    EXPECT_EQ(rig.background.GetColor("_TopColor"), drawn.BackgroundTopColor);
    EXPECT_EQ(rig.background.GetColor("_BottomColor"), drawn.BackgroundBottomColor);
    EXPECT_EQ(rig.floor.GetColor("_Color"), drawn.FloorColor);
    EXPECT_EQ(rig.borders.GetColor("_Color"), drawn.BordersColor);
    EXPECT_EQ(rig.ui.GetColor("_Color"), drawn.UI);
    // The drawn theme has obstacle colours of its own, {0.8, 0.5, 0, 1} for the blocks, which must
    // be passed over for the replacement's {0.05, 0.5, 0, 1}.
    EXPECT_EQ(rig.obstacles.GetColor("_Color"), fixed.ObstaclesColor);
    EXPECT_EQ(rig.splat.GetColor("_Color"), fixed.ObstaclesSplatColor);
    EXPECT_EQ(rig.deathBlocks.GetColor("_Color"), Color(0.9f, 0.3f, 0.0f, 1.0f));
    EXPECT_EQ(rig.floor.GetColor("_TopColor"), Grey(0.5f));
    // The gradient is driven by its top and bottom colours only; the plain colour property must
    // not be created on it as a side effect.
    EXPECT_FALSE(rig.background.HasProperty(Material::ColorID()));
    ASSERT_NE(rig.manager.CurrentTheme(), nullptr);
    EXPECT_EQ(*rig.manager.CurrentTheme(), drawn);

    // Every level after a change of the replacement takes its obstacle colours.
    rig.manager.tempReplacement.ObstaclesColor = Grey(0.25f);
    rig.manager.tempReplacement.ObstaclesSplatColor = Grey(0.35f);
    // The same theme is drawn again, so the new obstacle colours can only come from the manager
    // reading the replacement on each call.
    rig.manager.ApplyRandomScheme();
    EXPECT_EQ(rig.obstacles.GetColor("_Color"), Grey(0.25f));
    EXPECT_EQ(rig.splat.GetColor("_Color"), Grey(0.35f));
}

TEST(ThemeManager, ThemesAreDrawnUniformlyFromTheSharedGeneratorAndMayRepeat) {
    const std::vector<Theme> themes{MakeTheme(0.2f), MakeTheme(0.4f), MakeTheme(0.6f)};
    ThemeRig rig(themes);
    // Starts from the rig's seed and draws once per level, so it foretells each theme. If applying
    // a theme took more or fewer numbers, the two generators would fall out of step.
    Random twin;
    twin.Seed(99);
    std::set<int> seen;
    int repeats = 0;
    // No index is -1, so the first level cannot count as a repeat.
    int previous = -1;
    for (int level = 0; level < 60; ++level) {
        rig.manager.ApplyRandomScheme();
        const int index = twin.Range(0, 3);
        const Theme& expected = themes[static_cast<std::size_t>(index)];
        // Stops at the first mismatch, because once the generators are out of step the later
        // levels tell nothing more.
        ASSERT_EQ(*rig.manager.CurrentTheme(), expected) << "level " << level;
        EXPECT_EQ(rig.floor.GetColor("_Color"), expected.FloorColor);
        EXPECT_EQ(rig.obstacles.GetColor("_Color"), rig.manager.tempReplacement.ObstaclesColor);
        repeats += index == previous;
        previous = index;
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(repeats, 0) << "the theme applied last is not excluded";
}

TEST(ThemeManager, WithNoThemesOrMissingMaterialsNothingBreaks) {
    // An empty list leaves nothing to draw: there is no current theme afterwards, and the floor
    // must not have been given a colour.
    ThemeRig empty({});
    empty.manager.ApplyRandomScheme();
    EXPECT_EQ(empty.manager.CurrentTheme(), nullptr);
    EXPECT_FALSE(empty.floor.HasProperty(Material::ColorID()));

    Random random;
    ThemeManager bare(random);  // no materials set: only the current theme changes
    bare.SetThemes({MakeTheme(0.3f)});
    bare.ApplyRandomScheme();
    // Checked first because the next line reads through the pointer.
    ASSERT_NE(bare.CurrentTheme(), nullptr);
    EXPECT_EQ(bare.CurrentTheme()->UI, MakeTheme(0.3f).UI);
}
