// The level preview, checked at the pixels of cells whose place the level builder fixes.
#include <gtest/gtest.h>

#include "editor/ColourNear.h"
#include "editor/LevelPreview.h"
#include "level/Block.h"
#include "level/BlockPool.h"
#include "level/Checkpoint.h"
#include "level/CheckpointPool.h"
#include "level/LevelFixture.h"

TEST(LevelPreview, DrawsBlocksCheckpointsAndTheFinishWhereTheBuilderPutsThem) {
    // Sections 3 wide and 2 rows, empty zones of 1 row: a level 2 + 2 * 3 = 8 rows long.
    const LevelSetting settings(3, 2, 1, 4);
    Section first{"f/first", {{0, 0}}, {}};
    Section second{"f/second", {}, {{2, 1}}};
    const Picture picture = PaintLevel({first, second}, settings, "fixture", nullptr, nullptr);
    const LevelPreviewLayout layout(settings, 2);
    ASSERT_EQ(picture.Width(), layout.Width());
    ASSERT_EQ(picture.Height(), layout.Height());
    ASSERT_EQ(layout.LevelLength(), 8);

    // The builder's places: checkpoint k at y = e + 0.5 + k(h + 1); cell (X, Y) of section k at
    // x = (1 - w) / 2 + X, y = e + 1.5 + k(h + 1) + Y; the finish at e + n(h + 1).
    auto at = [&](float x, float y) {
        return picture.At(static_cast<int>(layout.PixelX(x)), static_cast<int>(layout.PixelY(y)));
    };
    struct Case {
        const char* what;
        float x, y;
        Color colour;
    };
    const Case cases[] = {
        {"neutral block, section 0 cell (0, 0)", -1.0f, 2.5f, PreviewColors::NEUTRAL},
        {"empty cell beside it", 0.0f, 2.5f, PreviewColors::FLOOR},
        {"death block, section 1 cell (2, 1)", 1.0f, 6.5f, PreviewColors::DEATH},
        {"empty cell, section 1 cell (0, 1)", -1.0f, 6.5f, PreviewColors::FLOOR},
        {"checkpoint 1's row", 0.0f, 1.5f, PreviewColors::CHECKPOINT},
        {"checkpoint 2's row", 1.0f, 4.5f, PreviewColors::CHECKPOINT},
        {"the empty zone above the finish", -1.0f, 7.75f, PreviewColors::FLOOR},
        {"the border beside the field", -2.0f, 3.0f, PreviewColors::BORDER},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(at(c.x, c.y), c.colour)) << c.what;
    // The finish is a chequered strip across the field just above y = 7.
    const Color finishLeft = at(-1.25f, 7.0f + 0.25f), finishNext = at(-0.75f, 7.0f + 0.25f);
    EXPECT_TRUE(Near(finishLeft, PreviewColors::FINISH_LIGHT) || Near(finishLeft, PreviewColors::FINISH_DARK));
    EXPECT_FALSE(Near(finishLeft, finishNext));
}

TEST(LevelPreview, AgreesWithTheLevelBuilderAtEveryBlockAndCheckpoint) {
    LevelFixture f(LevelSetting(5, 4, 3, 4));
    const Section a{"a", {{0, 0}, {4, 3}}, {{2, 1}}};
    const Section b{"b", {{1, 2}}, {{3, 0}, {0, 3}}};
    f.Build({&a, &b, &a});
    const Picture picture = PaintLevel({a, b, a}, f.settings, "built", nullptr, nullptr);
    const LevelPreviewLayout layout(f.settings, 3);
    auto colourAt = [&](const Component& c) {
        const glm::vec3 p = c.GetTransform().Position();
        return picture.At(static_cast<int>(layout.PixelX(p.x)), static_cast<int>(layout.PixelY(p.y)));
    };
    int blocks = 0;
    for (const Block* block : f.level.NeutralBlockPool()) {
        EXPECT_TRUE(Near(colourAt(*block), PreviewColors::NEUTRAL)) << block->GetTransform().Position().y;
        ++blocks;
    }
    for (const Block* block : f.level.DeathBlockPool()) {
        EXPECT_TRUE(Near(colourAt(*block), PreviewColors::DEATH)) << block->GetTransform().Position().y;
        ++blocks;
    }
    EXPECT_EQ(blocks, 9);
    int checkpoints = 0;
    for (const Checkpoint* checkpoint : f.level.GetCheckpointPool()) {
        EXPECT_TRUE(Near(colourAt(*checkpoint), PreviewColors::CHECKPOINT)) << checkpoint->GetTransform().Position().y;
        ++checkpoints;
    }
    EXPECT_EQ(checkpoints, 3);
    EXPECT_EQ(layout.FinishY(), f.level.tracker->FinishLineHeight());
}
