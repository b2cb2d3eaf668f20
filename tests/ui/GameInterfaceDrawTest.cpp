// The interface drawn for real (offscreen GL): the play header and fever bar,
// and the win window, checked at pixels the layout fixes. Set
// BALLGAME_CAPTURE_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "ball/BallTracker.h"
#include "feedback/FeedbackManager.h"
#include "platform/render/Material.h"
#include "platform/render/OffscreenFixture.h"
#include "platform/render/PngEncoder.h"
#include "platform/ui/GeneratedSprites.h"
#include "progress/PlayerDataManager.h"
#include "ui/CanvasFader.h"
#include "ui/FeverProgressionUI.h"
#include "ui/GameInterface.h"
#include "ui/GameWonUI.h"
#include "ui/LevelProgressionUI.h"

namespace {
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
    const int barY = HEIGHT - 50;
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
    f.ui.mainMenuWindow->SetActive(true);  // the switches beside the badges too
    const Texture small = f.Capture();
    f.ui.levelProgression->SetCurrentLevel(2147483647);
    const Texture large = f.Capture();
    MaybeSave(large, "interface_largest_level");

    // Across the header row, outside the two badges (62 wide, 148 each side
    // of the middle), nothing changes with the numbers.
    auto inBadge = [](int x) { return std::abs(x - (WIDTH / 2 - 148)) <= 32 || std::abs(x - (WIDTH / 2 + 148)) <= 32; };
    int changed = 0;
    for (int y = HEIGHT - 90; y < HEIGHT - 10; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            if (inBadge(x)) continue;
            const Color a = small.GetPixel(x, y), b = large.GetPixel(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.05f) ++changed;
        }
    EXPECT_EQ(changed, 0) << "the numbers spill out of their badges";
}
}  // namespace
