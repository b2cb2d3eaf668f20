// The interface drawn for real: distance-field icons and sliced panels
// sharp at a large window size, a part-filled bar, particles blended alpha
// and additive, and splat decals on the floor.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/OffscreenFixture.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GeneratedSprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace {
// Draws interface elements, particles and a decal offscreen, then reads single pixels back and
// compares them with colours worked out from the scene's own values. One scene lays out a canvas
// in design units and is drawn at 1.5 times that size, so scaling faults show as wrong or blurred
// pixels. The other looks down on still particles and a splat, placed far enough apart that their
// colours do not mix. Both save their picture first if a capture directory is set, so it can be
// looked at even when a check fails.
void MaybeSaveInterface(const Texture& picture, const char* name) {
    if (const char* dir = std::getenv("BALLGAME_CAPTURE_DIR")) {
        std::string error;
        WritePng(std::string(dir) + "/" + name + ".png", picture, false, error);
    }
}

constexpr Color PANEL{0.15f, 0.20f, 0.35f, 1.0f};
constexpr Color ICON{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color INTERFACE_BAR{0.9f, 0.3f, 0.1f, 1.0f};

// The two pointers are null until Build has run.
struct InterfaceScene : OffscreenFixture {
    GeneratedSprites sprites;
    Image* panel = nullptr;
    Image* bar = nullptr;

    // The offset is measured from the anchor in canvas units, with +y up. A null sprite gives a
    // plain rectangle in the given colour.
    Image& AddImage(Transform& parent, const Sprite* sprite, glm::vec2 anchor, glm::vec2 size, glm::vec2 at,
                    Color c) {
        GameObject& o = scene.CreateObject("Image", &parent);
        o.AddComponent<RectTransform>().Place(anchor, size, at);
        Image& image = o.AddComponent<Image>();
        image.SetSprite(sprite);
        image.SetColor(c);
        return image;
    }

    // Later images cover earlier ones, so the order of creation matters: the panel comes before
    // its icons, and the dark track before the bar that fills it.
    void Build() {
        Camera& camera = AddCamera({0, 10, -2}, {0, 0, 3});
        camera.SetBackgroundColor({0.5f, 0.5f, 0.5f, 1.0f});
        GameObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        Transform& root = canvasObject.GetTransform();
        // Centred at (0, 200) with size 460 by 300, the panel spans x -230 to 230 and y 50 to 350.
        // The test's sample points rely on these edges.
        panel = &AddImage(root, &sprites.Get(Icon::RoundedRect), {0.5f, 0.5f}, {460, 300}, {0, 200}, PANEL);
        panel->SetType(ImageType::Sliced);
        panel->SetPixelsPerUnit(0.5f);  // corners twice the sprite's pixels
        const Icon icons[] = {Icon::SoundOn, Icon::SoundOff, Icon::VibrationOn, Icon::VibrationOff};
        for (int i = 0; i < 4; ++i)
            AddImage(root, &sprites.Get(icons[i]), {0.5f, 0.5f}, {100, 100}, {-165.0f + 110.0f * i, 250},
                     ICON);
        const Icon fever[] = {Icon::FeverNormal, Icon::FeverSmoke, Icon::FeverFire};
        for (int i = 0; i < 3; ++i)
            AddImage(root, &sprites.Get(fever[i]), {0.5f, 0.5f}, {90, 90}, {-110.0f + 110.0f * i, 130},
                     Colors::White);
        AddImage(root, &sprites.Get(Icon::RoundedRect), {0.5f, 0.5f}, {400, 40}, {0, -60},
                 {0.2f, 0.2f, 0.2f, 1.0f})
            .SetType(ImageType::Sliced);
        // The bar has the same rectangle as the track beneath it. Half filled, it covers x -200 to
        // 0 and leaves the track visible from 0 to 200.
        bar = &AddImage(root, nullptr, {0.5f, 0.5f}, {400, 40}, {0, -60}, INTERFACE_BAR);
        bar->SetType(ImageType::Filled);
        bar->SetFillAmount(0.5f);
        GameObject& text = scene.CreateObject("Text", &root);
        text.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {500, 80}, {0, 30});
        TextLabel& label = text.AddComponent<TextLabel>();
        label.SetText("Level 12 COMPLETED!");
        label.SetFontSize(40.0f);
        label.SetFontStyle(FontStyle::Bold);
    }
};

TEST(InterfaceScene, IconsPanelsAndBarsDrawInTheirColoursSharpAtALargeWindow) {
    InterfaceScene f;
    OPEN_OFFSCREEN_OR_SKIP(f, 810, 1440);  // 1.5 times the design size
    f.Build();
    const Texture picture = f.Capture();
    MaybeSaveInterface(picture, "interface");
    const float s = 1.5f;
    const glm::vec2 centre{405.0f, 720.0f};
    // Turns canvas units from the centre into a picture pixel. For example (-100, -60) becomes
    // (405 - 150, 720 - 90) = (255, 630).
    auto at = [&](glm::vec2 canvas) {
        return picture.GetPixel(int(centre.x + canvas.x * s), int(centre.y + canvas.y * s));
    };
    // The panel's middle, and a point just inside its rounded corner edge: its colour.
    EXPECT_NEAR(at({0, 100}).b, PANEL.b, 0.02f);
    // Ten units in from the left edge at -230 and halfway up, well away from the rounded corners.
    EXPECT_NEAR(at({-220, 200}).r, PANEL.r, 0.02f) << "the straight side of the sliced panel";
    // Its very corner is rounded away: the background shows.
    EXPECT_NEAR(at({-229, 349}).r, 0.5f, 0.02f);
    // The bar: filled on its left half only, its right half the dark track.
    EXPECT_NEAR(at({-100, -60}).r, INTERFACE_BAR.r, 0.02f);
    EXPECT_NEAR(at({100, -60}).r, 0.2f, 0.02f);
    // The sound icon's speaker body sits left of its centre; the edge is one or two pixels wide.
    const Color speaker = at({-165.0f - 27.0f, 250});
    EXPECT_NEAR(speaker.r, ICON.r, 0.03f);
    EXPECT_NEAR(speaker.b, ICON.b, 0.03f);
    // Scans the first icon's full width along its middle row, 150 pixels. Blue is 0.2 in the icon
    // and 0.35 in the panel, so values between 0.23 and 0.32 count as edge blends. The limit of 12
    // leaves room for six edges two pixels wide; a blurred icon would exceed it.
    int blended = 0;
    const int row = int(centre.y + 250 * s);
    for (int x = int(centre.x - 215 * s); x < int(centre.x - 115 * s); ++x) {
        const Color c = picture.GetPixel(x, row);
        if (c.b > ICON.b + 0.03f && c.b < PANEL.b - 0.03f) ++blended;  // between icon and panel
    }
    EXPECT_LE(blended, 12) << "edges stay sharp when drawn larger than the sprite";
}

TEST(InterfaceScene, ParticlesBlendAlphaOrAdditiveAndSplatsLieOnTheFloor) {
    OffscreenFixture f;
    OPEN_OFFSCREEN_OR_SKIP(f);
    // The aim is a hair off straight down, because a look rotation with y as its up direction is
    // undefined for a view exactly along y.
    Camera& camera = f.AddCamera({0, 10, 0}, {0, 0, 0.001f});
    camera.SetClearMode(CameraClear::SolidColor);
    camera.SetBackgroundColor({0.2f, 0.2f, 0.2f, 1.0f});
    auto emitter = [&](float x, bool additive) -> ParticleSystem& {
        GameObject& o = f.scene.CreateObject("Particles");
        o.GetTransform().SetPosition({x, 0, 0});
        ParticleSystem& p = o.AddComponent<ParticleSystem>();
        // Equal minimum and maximum take the randomness out: the particle stays where it was
        // emitted, has a known size and outlives the capture. With a rate of 0, particles come
        // from Emit alone, and equal start and end colours keep age from changing the result.
        p.settings.speedMin = p.settings.speedMax = 0.0f;
        p.settings.sizeMin = p.settings.sizeMax = 1.5f;
        p.settings.lifetimeMin = p.settings.lifetimeMax = 10.0f;
        p.settings.emissionRate = 0.0f;
        p.settings.startColor = p.settings.endColor = {0.5f, 0.5f, 0.5f, 1.0f};
        p.settings.additive = additive;
        return p;
    };
    ParticleSystem& alpha = emitter(-2.0f, false);
    ParticleSystem& additive = emitter(2.0f, true);
    GeneratedSprites sprites;
    GameObject& splat = f.scene.CreateObject("Splat");
    splat.GetTransform().SetPosition({0, -0.49f, 3});
    splat.GetTransform().SetEulerAngles({90, 0, 0});  // flat on the floor, facing up
    splat.GetTransform().SetLocalScale(glm::vec3(2.0f));
    SpriteRenderer& decal = splat.AddComponent<SpriteRenderer>();
    decal.SetSprite(&sprites.Splat(0));
    decal.SetColor({0.1f, 0.9f, 0.1f, 1.0f});
    f.scene.Start();
    alpha.Play();
    additive.Play();
    // Exactly one particle each. Two additive ones on the same spot would give 0.2 + 2 * 0.5 and
    // saturate instead of reaching 0.7.
    alpha.Emit(1);
    additive.Emit(1);
    const Texture picture = f.Capture();
    MaybeSaveInterface(picture, "particles");
    auto px = [&](glm::vec3 w) { return PixelAt(picture, glm::vec2(camera.WorldToScreenPoint(w))); };
    EXPECT_NEAR(px({-2, 0, 0}).r, 0.5f, 0.03f) << "alpha: the particle's own colour at its solid middle";
    // Background 0.2 plus particle 0.5. The alpha particle, at full opacity, replaces the
    // background and stays at 0.5.
    EXPECT_NEAR(px({2, 0, 0}).r, 0.7f, 0.03f) << "additive: background plus particle";
    // The sampled point is at height 0 but the splat lies at -0.49. Seen from height 10, the line
    // of sight meets the splat at z = 3 * 1.049 = 3.15, still close to its centre.
    EXPECT_NEAR(px({0, 0, 3}).g, 0.9f, 0.03f) << "the splat's middle";
    // The mirror image of the splat's position, so a picture drawn upside down would fail here as
    // well.
    EXPECT_NEAR(px({0, 0, -3}).g, 0.2f, 0.01f) << "nothing drawn there";
}
}  // namespace
