// Instanced drawing: the draw calls of a frame do not grow with the number
// of blocks, a canvas is one draw call, and steady frames allocate nothing.
#include <gtest/gtest.h>

#include "platform/fx/ParticleSystem.h"
#include "platform/render/OffscreenFixture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GeneratedSprites.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/AllocationCounter.h"

namespace {
struct Blocks : OffscreenFixture {
    Mesh cube = Mesh::Cube();
    Mesh sphere = Mesh::Sphere();
    Material background{Shading::Gradient};
    Material floor{Shading::Lit};
    Material neutral{Shading::Lit};
    Material death{Shading::Lit};
    Material ball{Shading::Lit};

    void Build(int blocks) {
        Camera& camera = AddCamera({0.0f, 8.0f, -6.0f}, {0.0f, 0.0f, 8.0f});
        camera.SetBackgroundMaterial(&background);
        AddMesh("Floor", cube, floor, {0.0f, -0.55f, 30.0f}, {11.0f, 0.1f, 60.0f});
        AddMesh("Ball", sphere, ball, {0.0f, 0.0f, 0.0f});
        for (int i = 0; i < blocks; ++i) {
            const int x = i % 11, z = i / 11;
            AddMesh("Block", cube, (x + z) % 3 == 0 ? death : neutral, {x - 5.0f, 0.0f, 2.0f + z});
        }
    }
};

int DrawCallsWith(int blocks) {
    Blocks f;
    if (!f.Open()) return -1;
    f.Build(blocks);
    f.scene.Start();
    f.Frames(2);
    return f.GetRenderer().DrawCallCount();
}

TEST(Batching, DrawCallsDoNotGrowWithTheBlocks) {
    const int few = DrawCallsWith(50);
    if (few < 0) GTEST_SKIP() << "no offscreen GL";
    const int many = DrawCallsWith(500);
    EXPECT_EQ(few, many);
    // The background; every cube (floor, neutral and death blocks: plain
    // materials, their colours per instance) in one draw; the ball.
    EXPECT_EQ(many, 3);
}

TEST(Batching, SteadyFramesAllocateNothing) {
    Blocks f;
    OPEN_OFFSCREEN_OR_SKIP(f);
    f.Build(200);
    // Decals, particles, the canvas and an immediate label join in.
    Texture splatTexture(8, 8, TextureFormat::R8);
    Sprite splat(&splatTexture);
    GameObject& decal = f.scene.CreateObject("Splat");
    decal.AddComponent<SpriteRenderer>().SetSprite(&splat);
    GameObject& smoke = f.scene.CreateObject("Smoke");
    ParticleSystem& particles = smoke.AddComponent<ParticleSystem>();
    particles.settings.emissionRate = 120.0f;
    particles.settings.playOnAwake = true;
    GameObject& canvas = f.scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& text = f.scene.CreateObject("Score", &canvas.GetTransform());
    text.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {300.0f, 80.0f});
    TextLabel& label = text.AddComponent<TextLabel>();
    GameObject& bar = f.scene.CreateObject("Bar", &canvas.GetTransform());
    bar.AddComponent<RectTransform>().Place({0.5f, 0.0f}, {300.0f, 20.0f});
    Image& fill = bar.AddComponent<Image>();
    fill.SetType(ImageType::Filled);
    f.scene.Start();
    Gui& gui = f.display->GetGui();
    auto frame = [&](int i) {
        label.SetText(i % 2 ? "123" : "45678");
        fill.SetFillAmount((i % 10) / 10.0f);
        gui.Label({0, 0, 270, 20}, "debug", GuiStyle{});
        f.Frames(1);
    };
    for (int i = 0; i < 30; ++i) frame(i);  // warm-up: caches, buffers, particle pool
    alloc_count::Scope scope;
    for (int i = 0; i < 60; ++i) frame(i);
    // Ours and the physics' none at all; the software driver's own are its
    // transient blocks for each buffer it fills, given back within the frame.
    EXPECT_EQ(scope.Count() - scope.DriverCount(), 0u);
}
}  // namespace

namespace {
TEST(Batching, TextIconsAndBarsOfACanvasAreOneDrawCall) {
    OffscreenFixture f;
    OPEN_OFFSCREEN_OR_SKIP(f);
    GeneratedSprites sprites(&f.display->GetFonts().SharedAtlas());
    GameObject& canvas = f.scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // Text in both faces, icons and bars, interleaved as an interface lays them out.
    for (int i = 0; i < 3; ++i) {
        GameObject& text = f.scene.CreateObject("Text", &canvas.GetTransform());
        text.AddComponent<RectTransform>().Place({0.5f, 0.8f}, {200.0f, 40.0f}, {0.0f, -50.0f * i});
        TextLabel& label = text.AddComponent<TextLabel>();
        label.SetText("Level 30");
        label.SetFontStyle(i % 2 ? FontStyle::Bold : FontStyle::Regular);
        GameObject& icon = f.scene.CreateObject("Icon", &canvas.GetTransform());
        icon.AddComponent<RectTransform>().Place({0.2f, 0.2f}, {40.0f, 40.0f}, {50.0f * i, 0.0f});
        icon.AddComponent<Image>().SetSprite(&sprites.Get(i % 2 ? Icon::SoundOn : Icon::RoundedRect));
        GameObject& bar = f.scene.CreateObject("Bar", &canvas.GetTransform());
        bar.AddComponent<RectTransform>().Place({0.5f, 0.1f}, {200.0f, 10.0f}, {0.0f, 15.0f * i});
        bar.AddComponent<Image>();  // no sprite: a plain bar
    }
    f.scene.Start();
    f.Frames(2);
    EXPECT_EQ(f.GetRenderer().DrawCallCount(), 1);
}
}  // namespace
