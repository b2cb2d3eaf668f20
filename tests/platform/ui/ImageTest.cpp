// Image geometry: whole, 9-sliced and filled pictures, and the colour they draw in.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecordingBatch.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace {
// An engine with one canvas and one image on it. The texture is declared before the sprite, which
// is built with its address and so never outlives it.
struct ImageFixture : TestEngine {
    Texture texture{64, 64};
    Sprite sprite{&texture};
    GameObject* canvasObject = nullptr;
    Image* image = nullptr;
    CanvasRenderer pass{nullptr};
    RecordingBatch batch;

    ImageFixture() {
        // At scale 1 a layout unit is one picture pixel, so the expected boxes can be read
        // straight from the numbers given to Place.
        engine.screen.SetSize(540, 960);  // canvas scale 1
        canvasObject = &scene.CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        GameObject& o = scene.CreateObject("Image", &canvasObject->GetTransform());
        o.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {200.0f, 100.0f},
                                              {100.0f, 100.0f});  // x 100..300, y 100..200
        image = &o.AddComponent<Image>();
        image->SetSprite(&sprite);
        scene.Start();  // an enabled canvas is one that is drawn
    }
    // Draws the scene afresh and returns the fixture's one batch. Clearing first keeps quads from
    // adding up over calls; it also means a reference from an earlier call shows the newest
    // drawing.
    RecordingBatch& Draw() {
        batch.quads.clear();
        pass.DrawScreen(scene, batch);
        return batch;
    }
};

TEST(Image, DrawsOneQuadOverItsRectangleWithTheWholeSprite) {
    ImageFixture f;
    const RecordingBatch& b = f.Draw();
    ASSERT_EQ(b.quads.size(), 1u);
    EXPECT_EQ(b.Bounds().first, glm::vec2(100, 100));
    EXPECT_EQ(b.Bounds().second, glm::vec2(300, 200));
    // Corners run around the quad from the bottom-left, so index 0 and index 2 are opposite and
    // together pin the whole range of the picture.
    EXPECT_EQ(b.quads[0].v[0].uv, glm::vec2(0, 0));
    EXPECT_EQ(b.quads[0].v[2].uv, glm::vec2(1, 1));
    EXPECT_EQ(b.quads[0].style.texture, &f.texture);
}

TEST(Image, FillsPartWayFromItsOrigin) {
    struct Row {
        const char* what;
        FillMethod method;
        FillOrigin origin;
        float amount;
        glm::vec4 box;  // x0, y0, x1, y1
        float area;
    };
    // Each area follows from the 200 by 100 rectangle: a quarter across is 50 * 100 = 5000. An
    // amount of 1.7 counts as 1. The radial half from the bottom sweeps clockwise through the left
    // side up to the top, hence x 100 to 200.
    const Row rows[] = {
        {"quarter from the left",
         FillMethod::Horizontal,
         FillOrigin::Left,
         0.25f,
         {100, 100, 150, 200},
         5000},
        {"quarter from the right",
         FillMethod::Horizontal,
         FillOrigin::Right,
         0.25f,
         {250, 100, 300, 200},
         5000},
        {"half from the top", FillMethod::Vertical, FillOrigin::Top, 0.5f, {100, 150, 300, 200}, 10000},
        {"over full is full", FillMethod::Vertical, FillOrigin::Bottom, 1.7f, {100, 100, 300, 200}, 20000},
        {"radial half from the bottom",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         0.5f,
         {100, 100, 200, 200},
         10000},
        {"radial full", FillMethod::Radial360, FillOrigin::Top, 1.0f, {100, 100, 300, 200}, 20000},
    };
    for (const Row& r : rows) {
        // A new fixture for each row, so no fill setting carries over from the row before.
        ImageFixture f;
        f.image->SetType(ImageType::Filled);
        f.image->SetFillMethod(r.method);
        f.image->SetFillOrigin(r.origin);
        f.image->SetFillAmount(r.amount);
        const RecordingBatch& b = f.Draw();
        // With no quads, Bounds would return its starting values of plus and minus 1e9 and the
        // checks below would tell nothing.
        ASSERT_FALSE(b.quads.empty()) << r.what;
        const auto [lo, hi] = b.Bounds();
        EXPECT_NEAR(lo.x, r.box.x, 0.01f) << r.what;
        EXPECT_NEAR(lo.y, r.box.y, 0.01f) << r.what;
        EXPECT_NEAR(hi.x, r.box.z, 0.01f) << r.what;
        EXPECT_NEAR(hi.y, r.box.w, 0.01f) << r.what;
        // The box alone would not show a hole or an overlap between the pieces of a radial fill;
        // the summed area does.
        EXPECT_NEAR(b.Area(), r.area, 1.0f) << r.what;
    }
}

TEST(Image, FillCutsTheSpriteWithTheQuad) {
    ImageFixture f;
    f.image->SetType(ImageType::Filled);
    // Method and origin are left at their defaults, and the check on corner 1, the bottom-right,
    // relies on these filling from the left.
    f.image->SetFillAmount(0.25f);
    const RecordingBatch& b = f.Draw();
    ASSERT_EQ(b.quads.size(), 1u);
    EXPECT_NEAR(b.quads[0].v[1].uv.x, 0.25f, 1e-5f) << "the picture is cut, not squeezed";
    f.image->SetFillAmount(0.0f);
    // An amount of zero gives no quad at all, not one of zero width.
    EXPECT_TRUE(f.Draw().quads.empty());
    // The amount is held at 0 or above, and the getter returns the limited value, not the one
    // passed in.
    f.image->SetFillAmount(-3.0f);
    EXPECT_EQ(f.image->FillAmount(), 0.0f);
}

TEST(Image, SlicedKeepsItsBordersAndShrinksThemWhenTooSmall) {
    ImageFixture f;
    f.sprite.SetBorder({16, 16, 16, 16});
    f.image->SetType(ImageType::Sliced);
    const RecordingBatch& b = f.Draw();
    // Two borders each way cut the rectangle into three columns and three rows, with the
    // bottom-left piece first.
    ASSERT_EQ(b.quads.size(), 9u);
    // The bottom-left corner piece: border-sized, with the sprite's corner.
    EXPECT_EQ(b.quads[0].Min(), glm::vec2(100, 100));
    EXPECT_EQ(b.quads[0].Max(), glm::vec2(116, 116));
    // A border of 16 in a texture 64 wide ends at 16 / 64 = 0.25.
    EXPECT_NEAR(b.quads[0].v[2].uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(b.Area(), 20000.0f, 1.0f);
    // Twenty units high: the two 16-unit borders share it.
    f.image->GetComponent<RectTransform>()->SetSizeDelta({200, 20});
    // This refills the batch that b also refers to, so b's checks have to come before it.
    const RecordingBatch& small = f.Draw();
    EXPECT_NEAR(small.Area(), 4000.0f, 1.0f);
    // Two borders of 16 need 32 but have 20, so each shrinks to 10 and the bottom row ends at 100
    // + 10 = 110. The area stays 200 * 20 = 4000.
    EXPECT_EQ(small.quads[0].Max().y, 110.0f);
}

TEST(Image, ColourTakesTheSharedMaterialTheGroupsAndTheObjectsActivity) {
    ImageFixture f;
    Material ui(Shading::Sprite);
    ui.SetMainColor({1.0f, 0.5f, 1.0f, 1.0f});
    f.image->SetSharedMaterial(&ui);
    f.image->SetColor({0.5f, 1.0f, 1.0f, 1.0f});
    CanvasGroup& group = f.canvasObject->AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    // Colours multiply channel by channel: image (0.5, 1, 1, 1) times material (1, 0.5, 1, 1) is
    // (0.5, 0.5, 1, 1), and the group's 0.5 scales the alpha. The colour is copied, so the next
    // Draw does not change it.
    const Color c = f.Draw().quads.at(0).v[0].color;
    EXPECT_EQ(c, Color(0.5f, 0.5f, 1.0f, 0.5f));
    ui.SetMainColor({0.0f, 0.0f, 0.0f, 1.0f});  // a theme change reaches every image at once
    EXPECT_EQ(f.Draw().quads.at(0).v[0].color, Color(0.0f, 0.0f, 0.0f, 0.5f));
    group.SetAlpha(0.0f);
    EXPECT_TRUE(f.Draw().quads.empty()) << "a transparent window draws nothing";
    // The group is made opaque again so that the empty result below can come from the inactive
    // object alone.
    group.SetAlpha(1.0f);
    f.image->GetGameObject().SetActive(false);
    EXPECT_TRUE(f.Draw().quads.empty());
}
}  // namespace
