// The interface drawn for real (offscreen GL): the play header and fever bar,
// and the win window, checked at pixels the layout fixes. Set
// BALLGAME_CAPTURE_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <string>

#include "ball/BallTracker.h"
#include "feedback/FeedbackManager.h"
#include "platform/render/Material.h"
#include "platform/render/OffscreenFixture.h"
#include "platform/render/PngEncoder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GeneratedSprites.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "progress/PlayerDataManager.h"
#include "ui/CanvasFader.h"
#include "ui/FeverProgressionUI.h"
#include "ui/GameInterface.h"
#include "ui/GameWonUI.h"
#include "ui/LevelProgressionUI.h"
#include "ui/RestHint.h"

namespace {
/// Every canvas group above the label is fully opaque (a faded window's text is not on show).
bool CanvasGroupsShow(const Component& c) {
    for (Transform* t = &c.GetTransform(); t; t = t->Parent())
        if (const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>(); group && group->Alpha() < 0.99f)
            return false;
    return true;
}

constexpr int WIDTH = 540, HEIGHT = 960;  // the design size: canvas units are pixels

void MaybeSave(const Texture& picture, const char* name) {
    if (const char* dir = std::getenv("BALLGAME_CAPTURE_DIR")) {
        std::string error;
        WritePng(std::string(dir) + "/" + name + ".png", picture, false, error);
    }
}

struct DrawnInterface : OffscreenFixture {
    GeneratedSprites sprites;
    Material background{Shading::Gradient, "Background"};
    Material uiTint{Shading::Sprite, "SpritesUI"};
    GameInterface ui;

    void Build() {
        background.SetColor("_TopColor", {0.34f, 0.71f, 0.91f, 1.0f});
        background.SetColor("_BottomColor", {0.12f, 0.31f, 0.47f, 1.0f});
        AddCamera({0.0f, 5.0f, -5.0f}, {0.0f, 0.0f, 5.0f}).SetBackgroundMaterial(&background);
        GameInterfaceSettings settings;
        settings.sprites = &sprites;
        settings.uiMaterial = &uiTint;
        settings.feedbackManager = &scene.CreateObject("Feedback").AddComponent<FeedbackManager>();
        settings.feverProgressionUI.duration = 0.05f;
        settings.canvasFader.duration = 0.05f;
        ui = BuildGameInterface(scene, settings);
        scene.Start();
        ui.levelProgression->SetCurrentLevel(7);
        PlayerDataManager::OnPartialScoreUpdated.Raise(126);
        BallTracker::OnCompletitionProgressUpdated.Raise(0.6f);
    }
};

void ExpectNear(Color actual, Color expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

TEST(GameInterfaceDrawing, PlayShowsTheHeaderAndAFullRedFeverBarInFire) {
    DrawnInterface f;
    OPEN_OFFSCREEN_OR_SKIP(f, WIDTH, HEIGHT);
    f.Build();
    f.ui.mainMenuWindow->SetActive(true);
    MaybeSave(f.Capture(), "interface_menu");
    f.ui.mainMenuWindow->SetActive(false);
    f.ui.feverProgression->ToSmokeMode();
    f.Frames(10);
    f.ui.feverProgression->ToFireMode();
    f.Frames(10);
    const Texture play = f.Capture();
    MaybeSave(play, "interface_play_fire");

    // The fever bar's fill, between the smoke and fire icons (centre 86 up, icons at +-150 and 0).
    ExpectNear(play.GetPixel(WIDTH / 2 + 75, 86), {1.0f, 0.0f, 0.0f, 1.0f}, 0.03f, "fever bar in fire");
    // The level bar 60 % full: white left of 60 %, the shaded track right of it (bar 212 wide inside).
    const int barY = HEIGHT - 124;  // the header's row, just below the switches' strip
    ExpectNear(play.GetPixel(WIDTH / 2 - 60, barY), {1.0f, 1.0f, 1.0f, 1.0f}, 0.03f, "completion fill");
    EXPECT_LT(play.GetPixel(WIDTH / 2 + 80, barY).r, 0.5f) << "the empty part shows the shaded track";

    // A scored checkpoint: "+14" in gold, rising from just above the middle.
    PlayerDataManager::OnCheckpointPassed.Raise(14);
    f.Frames(8);
    const Texture popup = f.Capture();
    MaybeSave(popup, "interface_popup");
    int gold = 0;
    for (int y = HEIGHT / 2; y < HEIGHT / 2 + 240; ++y)
        for (int x = WIDTH / 2 - 120; x < WIDTH / 2 + 120; ++x) {
            const Color c = popup.GetPixel(x, y);
            if (c.r > 0.9f && c.g > 0.6f && c.b < 0.45f) ++gold;
        }
    EXPECT_GT(gold, 300) << "the text's letters";

    // A theme tint reaches every interface picture through the shared material.
    f.uiTint.SetMainColor({1.0f, 0.5f, 0.5f, 1.0f});
    const Texture tinted = f.Capture();
    EXPECT_NEAR(tinted.GetPixel(WIDTH / 2 - 60, barY).g, 0.5f, 0.03f);
}

TEST(GameInterfaceDrawing, TheWinWindowDimsThePlayAndShowsItsNextButton) {
    DrawnInterface f;
    OPEN_OFFSCREEN_OR_SKIP(f, WIDTH, HEIGHT);
    f.Build();
    const Color before = f.Capture().GetPixel(20, HEIGHT / 2);
    f.ui.gameWonUI->SetMessage(7, 140, 212);
    f.ui.gameWonWindow->FadeIn(0.0f);
    f.Frames(10);
    const Texture won = f.Capture();
    MaybeSave(won, "interface_won");
    EXPECT_LT(won.GetPixel(20, HEIGHT / 2).b, before.b * 0.6f) << "dimmed behind the window";
    // The next button's shape left of its word (centre 150 below the middle).
    ExpectNear(won.GetPixel(WIDTH / 2 - 110, HEIGHT / 2 - 150), {1.0f, 0.82f, 0.25f, 1.0f}, 0.03f,
               "next button");

    f.ui.gameWonWindow->FadeOut(0.0f);
    f.ui.gameLostWindow->FadeIn(0.0f);
    f.Frames(10);
    MaybeSave(f.Capture(), "interface_lost");
}
TEST(GameInterfaceDrawing, TheLargestLevelNumbersStayInsideTheirBadges) {
    DrawnInterface f;
    OPEN_OFFSCREEN_OR_SKIP(f, WIDTH, HEIGHT);
    f.Build();
    f.ui.mainMenuWindow->SetActive(true);  // the switches just above the badges too
    const Texture small = f.Capture();
    f.ui.levelProgression->SetCurrentLevel(2147483647);
    const Texture large = f.Capture();
    MaybeSave(large, "interface_largest_level");

    // Across the header row, outside the two badges (62 wide, 148 each side
    // of the middle), nothing changes with the numbers.
    auto inBadge = [](int x) { return std::abs(x - (WIDTH / 2 - 148)) <= 32 || std::abs(x - (WIDTH / 2 + 148)) <= 32; };
    int changed = 0;
    for (int y = HEIGHT - 164; y < HEIGHT - 84; ++y)  // the header row, 124 below the top
        for (int x = 0; x < WIDTH; ++x) {
            if (inBadge(x)) continue;
            const Color a = small.GetPixel(x, y), b = large.GetPixel(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.05f) ++changed;
        }
    EXPECT_EQ(changed, 0) << "the numbers spill out of their badges";
}

/// sRGB channel to linear light.
float LinearChannel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float LuminanceOf(Color c) {
    return 0.2126f * LinearChannel(c.r) + 0.7152f * LinearChannel(c.g) + 0.0722f * LinearChannel(c.b);
}

/// The contrast of a label against what is behind it: between the lightest
/// and darkest one percent of the pixels in its rectangle (the letters and
/// their surround, whichever is lighter).
float TextContrast(const Texture& picture, const TextLabel& label) {
    const RectLayout layout = label.GetComponent<RectTransform>()->Layout();
    const glm::vec2 a = glm::vec2(layout.toPixels * glm::vec3(layout.min, 1.0f));
    const glm::vec2 b = glm::vec2(layout.toPixels * glm::vec3(layout.max, 1.0f));
    const glm::ivec2 lo = glm::max(glm::ivec2(glm::min(a, b)), glm::ivec2(0));
    const glm::ivec2 hi = glm::min(glm::ivec2(glm::max(a, b)), glm::ivec2(WIDTH - 1, HEIGHT - 1));
    std::vector<float> l;
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) l.push_back(LuminanceOf(picture.GetPixel(x, y)));
    if (l.size() < 10) return 0.0f;
    std::sort(l.begin(), l.end());
    const float dark = l[l.size() / 100], light = l[l.size() * 99 / 100];
    return (light + 0.05f) / (dark + 0.05f);
}

/// WCAG's large text: 18 pt, or 14 pt bold, on a 360 dp wide phone (2/3 dp a canvas unit).
float NeededContrast(const TextLabel& label) {
    const float points = label.FontSize() * (360.0f / 540.0f) * 0.75f;
    const bool large = points >= 18.0f || (label.GetFontStyle() == FontStyle::Bold && points >= 14.0f);
    return large ? 3.0f : 4.5f;
}

/// Every label showing, with its contrast, checked against what it needs.
void ExpectReadableText(DrawnInterface& f, const char* what) {
    f.Frames(2);
    const Texture picture = f.Capture();
    MaybeSave(picture, what);
    int labels = 0;
    for (Component* c : f.scene.Components()) {
        auto* label = dynamic_cast<TextLabel*>(c);
        if (!label || !label->IsActiveAndEnabled() || label->Text().empty()) continue;
        if (!CanvasGroupsShow(*label)) continue;
        ++labels;
        EXPECT_GE(TextContrast(picture, *label), NeededContrast(*label))
            << what << ": \"" << label->Text() << "\" (" << label->GetGameObject().Name() << ")";
    }
    EXPECT_GT(labels, 0) << what;
}
}  // namespace

TEST(GameInterfaceDrawing, EveryTextStandsOutFromWhatIsBehindItOnADarkAndAWhiteBackground) {
    struct Background {
        const char* name;
        Color top, bottom;
    };
    // A theme's sky, and the worst case behind white text: the white blocks.
    const Background backgrounds[] = {{"theme", {0.34f, 0.71f, 0.91f, 1.0f}, {0.12f, 0.31f, 0.47f, 1.0f}},
                                      {"white blocks", {0.91f, 0.91f, 0.93f, 1.0f}, {0.91f, 0.91f, 0.93f, 1.0f}}};
    for (const Background& bg : backgrounds) {
        SCOPED_TRACE(bg.name);
        DrawnInterface f;
        OPEN_OFFSCREEN_OR_SKIP(f, WIDTH, HEIGHT);
        f.Build();
        f.background.SetColor("_TopColor", bg.top);
        f.background.SetColor("_BottomColor", bg.bottom);
        f.ui.mainMenuWindow->SetActive(true);
        ExpectReadableText(f, "text_menu");
        f.ui.mainMenuWindow->SetActive(false);
        ExpectReadableText(f, "text_play");
        f.ui.gameWonUI->SetMessage(7, 140, 212);
        f.ui.gameWonWindow->FadeIn(0.0f);
        f.Frames(20);
        ExpectReadableText(f, "text_won");
        f.ui.gameWonWindow->FadeOut(0.0f);
        f.ui.gameLostWindow->FadeIn(0.0f);
        f.Frames(20);
        ExpectReadableText(f, "text_lost");
    }
}
