// The drawn picture of a small level: gradient, tiled floor, neutral and
// death blocks, the ball and an interface label, checked at pixels whose
// colour the scene fixes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Scene.h"
#include "platform/render/OffscreenFixture.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace {
constexpr Color TOP{0.20f, 0.40f, 0.90f, 1.0f};
constexpr Color BOTTOM{0.90f, 0.50f, 0.20f, 1.0f};
constexpr Color NEUTRAL{0.20f, 0.80f, 0.30f, 1.0f};
constexpr Color DEATH{0.95f, 0.10f, 0.10f, 1.0f};
constexpr Color BALL{1.00f, 0.85f, 0.10f, 1.0f};
constexpr Color FLOOR{0.85f, 0.85f, 0.85f, 1.0f};
constexpr Color BAR{0.10f, 0.10f, 0.60f, 1.0f};

void ExpectNear(Color actual, Color expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

// Saves the picture for a person to look at when BALLGAME_CAPTURE_DIR is set.
void MaybeSave(const Texture& picture, const char* name) {
    if (const char* dir = std::getenv("BALLGAME_CAPTURE_DIR")) {
        std::string error;
        WritePng(std::string(dir) + "/" + name + ".png", picture, false, error);
    }
}

struct LevelScene : OffscreenFixture {
    Mesh cube = Mesh::Cube();
    Mesh sphere = Mesh::Sphere();
    Texture tile = procedural::FloorTile();
    Texture stripes = procedural::WarningStripes();
    Material background{Shading::Gradient, "Background"};
    Material floor{Shading::Lit, "Floor"};
    Material neutral{Shading::Lit, "Neutral"};
    Material death{Shading::Lit, "Death"};
    Material ball{Shading::Lit, "Ball"};
    Camera* camera = nullptr;
    MeshRenderer* firstNeutral = nullptr;
    MeshRenderer* secondNeutral = nullptr;
    TextLabel* label = nullptr;

    // Level frame (x, y) drawn at (x, 0, y); blocks stand on a floor whose top is at -0.5.
    void Build() {
        background.SetColor("_TopColor", TOP);
        background.SetColor("_BottomColor", BOTTOM);
        floor.SetMainColor(FLOOR);
        floor.SetMainTexture(&tile);
        floor.SetVector("_MainTex_ST", {1.0f, 10.0f, 0.0f, 0.0f});
        neutral.SetMainColor(NEUTRAL);
        death.SetMainColor(DEATH);
        death.SetMainTexture(&stripes);
        ball.SetMainColor(BALL);
        GetRenderer().SetLighting(FlatTopLighting());

        camera = &AddCamera({0.0f, 7.0f, -5.0f}, {0.0f, 0.0f, 6.0f});
        camera->SetBackgroundMaterial(&background);
        AddMesh("Floor", cube, floor, {0.0f, -0.55f, 20.0f}, {11.0f, 0.1f, 40.0f});
        firstNeutral = &AddMesh("Neutral", cube, neutral, {-3.0f, 0.0f, 4.0f});
        secondNeutral = &AddMesh("Neutral", cube, neutral, {3.0f, 0.0f, 4.0f});
        AddMesh("Death", cube, death, {0.0f, 0.0f, 7.0f}, {3.0f, 1.0f, 1.0f});
        AddMesh("Ball", sphere, ball, {0.0f, -0.1f, 1.0f}, glm::vec3(0.8f));

        GameObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        GameObject& barObject = scene.CreateObject("Bar", &canvasObject.GetTransform());
        barObject.AddComponent<RectTransform>().Place({0.5f, 1.0f}, {400.0f, 40.0f}, {0.0f, -40.0f});
        barObject.AddComponent<Image>().SetColor(BAR);
        GameObject& textObject = scene.CreateObject("Label", &canvasObject.GetTransform());
        textObject.AddComponent<RectTransform>().Place({0.5f, 1.0f}, {500.0f, 90.0f}, {0.0f, -120.0f});
        label = &textObject.AddComponent<TextLabel>();
        label->SetText("LEVEL 7");
        label->SetFontSize(72.0f);
        label->SetFontStyle(FontStyle::Bold);
        label->SetColor(Colors::White);
    }

    glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
};

TEST(FixtureScene, DrawsEachPartInItsColour) {
    LevelScene f;
    OPEN_OFFSCREEN_OR_SKIP(f);
    f.Build();
    const Texture picture = f.Capture();
    MaybeSave(picture, "fixture");
    ASSERT_EQ(picture.Width(), 270);
    ASSERT_EQ(picture.Height(), 480);

    // The gradient shows above the far end of the floor: top colour at the top.
    ExpectNear(picture.GetPixel(2, picture.Height() - 1), TOP, 0.03f, "gradient top");
    // Top faces lit straight from above show their material's colour exactly.
    ExpectNear(PixelAt(picture, f.ScreenOf({-3.0f, 0.5f, 4.0f})), NEUTRAL, 0.03f, "neutral block top");
    ExpectNear(PixelAt(picture, f.ScreenOf({3.0f, 0.5f, 4.0f})), NEUTRAL, 0.03f, "second neutral block top");
    // Death blocks: their warning colour through a light-and-dark pattern.
    const Color death = PixelAt(picture, f.ScreenOf({0.3f, 0.5f, 7.0f}));
    EXPECT_GT(death.r, 0.3f);
    EXPECT_LT(death.g, death.r * 0.3f);
    EXPECT_NEAR(death.g / death.r, DEATH.g / DEATH.r, 0.05f) << "the pattern darkens, never changes the hue";
    // The ball's top, lit from above.
    ExpectNear(PixelAt(picture, f.ScreenOf({0.0f, 0.3f, 1.0f})), BALL, 0.05f, "ball top");
    // The floor between blocks: its tint over a near-white tile.
    const Color floor = PixelAt(picture, f.ScreenOf({-1.5f, -0.5f, 2.5f}));
    EXPECT_NEAR(floor.r, floor.g, 0.02f);
    EXPECT_NEAR(floor.g, floor.b, 0.02f);
    EXPECT_GT(floor.r, FLOOR.r * 0.75f);
    EXPECT_LE(floor.r, FLOOR.r + 0.02f);

    // The interface: the bar's plain colour, and white text in the label's box.
    const float scale = picture.Height() / 960.0f;
    // The bar hangs 40 to 80 units below the top, the label's box 120 to 210.
    ExpectNear(picture.GetPixel(135, static_cast<int>(picture.Height() - 60 * scale)), BAR, 0.02f, "bar");
    int white = 0;
    for (int y = static_cast<int>(picture.Height() - 210 * scale); y < picture.Height() - 120 * scale; ++y)
        for (int x = 20; x < 250; ++x) {
            const Color c = picture.GetPixel(x, y);
            if (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f) ++white;
        }
    EXPECT_GT(white, 200) << "the label's letters";
}

TEST(FixtureScene, SharedMaterialChangesShowOnEveryUserAndDisabledRenderersVanish) {
    LevelScene f;
    OPEN_OFFSCREEN_OR_SKIP(f);
    f.Build();
    f.Capture();
    const Color recoloured{0.9f, 0.2f, 0.8f, 1.0f};
    f.neutral.SetMainColor(recoloured);  // a theme change
    f.secondNeutral->SetEnabled(false);
    const Texture picture = f.Capture();
    ExpectNear(PixelAt(picture, f.ScreenOf({-3.0f, 0.5f, 4.0f})), recoloured, 0.03f, "recoloured block");
    // Where the disabled block stood: the floor under it.
    const Color under = PixelAt(picture, f.ScreenOf({3.0f, -0.5f, 4.0f}));
    EXPECT_NEAR(under.r, under.g, 0.02f) << "the floor, not the block";
    // An inactive object draws nothing either.
    f.firstNeutral->GetGameObject().SetActive(false);
    const Texture after = f.Capture();
    const Color gone = PixelAt(after, f.ScreenOf({-3.0f, -0.5f, 4.0f}));
    EXPECT_NEAR(gone.r, gone.g, 0.02f);
}

TEST(FixtureScene, CameraTargetHoldsTheSamePictureAsTheScreen) {
    LevelScene f;
    OPEN_OFFSCREEN_OR_SKIP(f);
    f.Build();
    const Texture screen = f.Capture();
    RenderTarget target(270, 480);
    f.camera->SetTargetTexture(&target);
    f.Capture();
    f.camera->SetTargetTexture(nullptr);
    Texture captured;
    ASSERT_TRUE(target.ReadPixels(captured));
    // The 3D view only: the canvas draws on the screen, not into camera targets.
    for (glm::vec3 world :
         {glm::vec3(-3.0f, 0.5f, 4.0f), glm::vec3(0.0f, 0.3f, 1.0f), glm::vec3(0.3f, 0.5f, 7.0f)})
        ExpectNear(PixelAt(captured, f.ScreenOf(world)), PixelAt(screen, f.ScreenOf(world)), 0.01f,
                   "same pixel");
    EXPECT_EQ(target.DepthBits(), 24);
}
TEST(FixtureScene, ALostContextsObjectsRebuiltDrawTheSamePicture) {
    // Everything the GPU holds: both programs, the instance and quad buffers,
    // the tiled and striped textures, the font's atlas, a decal's generated
    // texture and a camera target's framebuffer.
    LevelScene f;
    OPEN_OFFSCREEN_OR_SKIP(f);
    f.Build();
    Texture checker = procedural::Checker();
    Sprite decal(&checker, "Decal");
    GameObject& decalObject = f.scene.CreateObject("Decal");
    decalObject.GetTransform().SetPosition({1.5f, 0.6f, 3.0f});
    decalObject.AddComponent<SpriteRenderer>().SetSprite(&decal);
    RenderTarget target(90, 160);
    Camera& second = f.AddCamera({0.0f, 9.0f, -3.0f}, {0.0f, 0.0f, 6.0f});
    second.SetTargetTexture(&target);
    f.Capture();
    const Texture before = f.Capture();
    Texture targetBefore;
    ASSERT_TRUE(target.ReadPixels(targetBefore));

    f.GetRenderer().DropGpuObjects();
    Texture lost;
    EXPECT_FALSE(target.ReadPixels(lost)) << "nothing is drawn in the target until the next frame";
    std::string error;
    ASSERT_TRUE(f.GetRenderer().RebuildGpuObjects(error)) << error;
    const Texture after = f.Capture();
    Texture targetAfter;
    ASSERT_TRUE(target.ReadPixels(targetAfter));

    MaybeSave(after, "fixture-rebuilt");
    EXPECT_TRUE(before.Pixels() == after.Pixels()) << "the screen's picture";
    EXPECT_TRUE(targetBefore.Pixels() == targetAfter.Pixels()) << "the camera target's picture";
    second.SetTargetTexture(nullptr);
}
}  // namespace

// The background is drawn behind the opaque meshes only where they left the
// picture empty, and under the blended ones; a camera that clears nothing
// leaves black, never the frame before.
TEST(FixtureScene, BackgroundShowsOnlyWhereNothingOpaqueIsAndUnderWhatBlends) {
    Material glass{Shading::Unlit, "Glass"};  // outlives the scene that draws it
    glass.SetBlend(BlendMode::Alpha);
    glass.SetMainColor({1.0f, 1.0f, 1.0f, 0.5f});
    LevelScene f;
    OPEN_OFFSCREEN_OR_SKIP(f);
    f.Build();
    const glm::vec3 glassAt{0.0f, 4.0f, 20.0f};  // high over the floor's far end: the gradient behind it
    const Texture before = f.Capture();
    const glm::vec2 glassPixel = f.ScreenOf(glassAt);
    ASSERT_GT(glassPixel.y, 0.0f);
    ASSERT_LT(glassPixel.y, static_cast<float>(before.Height()));
    const Color behind = PixelAt(before, glassPixel);
    ExpectNear(behind, before.GetPixel(2, static_cast<int>(glassPixel.y)), 0.02f, "the gradient behind the glass");

    f.AddMesh("Glass", f.cube, glass, glassAt);
    const Texture picture = f.Capture();
    MaybeSave(picture, "fixture-glass");
    // Two faces of the cube, each white at half: a quarter of what is behind shows.
    const Color blended{behind.r * 0.25f + 0.75f, behind.g * 0.25f + 0.75f, behind.b * 0.25f + 0.75f, 1.0f};
    ExpectNear(PixelAt(picture, glassPixel), blended, 0.03f, "blended glass over the gradient");
    ExpectNear(PixelAt(picture, f.ScreenOf({-3.0f, 0.5f, 4.0f})), NEUTRAL, 0.03f, "an opaque block over the gradient");
    ExpectNear(picture.GetPixel(2, picture.Height() - 1), TOP, 0.03f, "the gradient where nothing is");

    // A camera that clears nothing: the picture starts black.
    f.camera->SetClearMode(CameraClear::Nothing);
    const Texture uncleared = f.Capture();
    ExpectNear(uncleared.GetPixel(2, uncleared.Height() - 1), Colors::Black, 0.01f, "no gradient left from before");
    ExpectNear(PixelAt(uncleared, f.ScreenOf({-3.0f, 0.5f, 4.0f})), NEUTRAL, 0.03f, "the block still drawn");
}
