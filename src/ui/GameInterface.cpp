// GameInterface: the layout of the game's canvas and the wiring of its components.
#include "ui/GameInterface.h"

#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GeneratedSprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/AudioButton.h"
#include "ui/CanvasFader.h"
#include "ui/FeverProgressionUI.h"
#include "ui/FloatingTextManager.h"
#include "ui/GameWonUI.h"
#include "ui/LevelProgressionUI.h"
#include "ui/StorageNotice.h"
#include "ui/TextAnimator.h"
#include "ui/TouchDownButton.h"
#include "ui/VibrationButton.h"

namespace {
// --- the look, in canvas units of the 540 x 960 design
constexpr glm::vec2 REFERENCE{540.0f, 960.0f};
constexpr glm::vec2 TOP{0.5f, 1.0f};
constexpr glm::vec2 MIDDLE{0.5f, 0.5f};
constexpr glm::vec2 BOTTOM{0.5f, 0.0f};
constexpr glm::vec2 TOP_LEFT{0.0f, 1.0f};
constexpr glm::vec2 TOP_RIGHT{1.0f, 1.0f};

// The header's row sits inside the top strip where touches do not steer or
// start anything (the input area leaves out about the top eighth).
constexpr float HEADER_ROW_Y = -50.0f;
constexpr float SWITCH_INSET = 46.0f;  // from the side edges to the switches' centres

constexpr Color SHADE{0.0f, 0.0f, 0.0f, 0.32f};   // backdrops that keep white readable on any theme
constexpr Color DIM{0.02f, 0.03f, 0.06f, 0.55f};  // behind a result window
constexpr Color CARD{0.05f, 0.07f, 0.12f, 0.72f};
// Behind the fever icons: hides the bar so a tinted icon stands out on it.
constexpr Color DISC{0.09f, 0.11f, 0.17f, 0.92f};
constexpr Color INK{0.11f, 0.13f, 0.19f, 1.0f};    // dark text on light shapes
constexpr Color ACCENT{1.0f, 0.82f, 0.25f, 1.0f};  // the call to action
constexpr Color SOFT{1.0f, 1.0f, 1.0f, 0.78f};     // captions and hints
// Text straight over the playfield takes a dark rim, so it reads over white
// blocks and pale themes alike; bars there sit in a dark track.
constexpr Color OUTLINE{0.04f, 0.05f, 0.09f, 0.92f};
constexpr Color TRACK{0.04f, 0.05f, 0.09f, 0.62f};

struct Builder {
    Scene& scene;
    const GameInterfaceSettings& settings;

    /// nullptr without the sprite set (reported once by BuildGameInterface): plain rectangles.
    const Sprite* Shape(Icon icon) const { return settings.sprites ? &settings.sprites->Get(icon) : nullptr; }

    GameObject& Element(const char* name, GameObject& parent, glm::vec2 anchor, glm::vec2 size,
                        glm::vec2 position = {0.0f, 0.0f}) {
        GameObject& object = scene.CreateObject(name, &parent.GetTransform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.Place(anchor, size, position);
        rect.SetPivot(MIDDLE);  // positions below are the elements' centres
        return object;
    }
    GameObject& Stretched(const char* name, GameObject& parent) {
        GameObject& object = scene.CreateObject(name, &parent.GetTransform());
        object.AddComponent<RectTransform>().Stretch();
        return object;
    }

    /// A picture tinted by the theme; decorations let touches through.
    Image& Picture(GameObject& object, const Sprite* sprite, Color color, bool takesTouches = false) {
        Image& image = object.AddComponent<Image>();
        image.SetSprite(sprite);
        image.SetColor(color);
        image.SetSharedMaterial(settings.uiMaterial);
        image.SetRaycastTarget(takesTouches);
        return image;
    }
    /// A rounded panel or button shape.
    Image& Rounded(GameObject& object, Color color, float pixelsPerUnit = 1.0f) {
        Image& image = Picture(object, Shape(Icon::RoundedRect), color);
        image.SetType(ImageType::Sliced);
        image.SetPixelsPerUnit(pixelsPerUnit);
        return image;
    }
    /// A bar filling from the left: a plain strip inside a rounded track.
    Image& Bar(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
        GameObject& track = Element(name, parent, anchor, size, position);
        Rounded(track, TRACK, 2.5f);
        GameObject& fill = Stretched("Fill", track);
        fill.GetComponent<RectTransform>()->SetSizeDelta({-8.0f, -8.0f});
        Image& bar = Picture(fill, nullptr, Colors::White);
        bar.SetType(ImageType::Filled);
        bar.SetFillMethod(FillMethod::Horizontal);
        bar.SetFillOrigin(FillOrigin::Left);
        bar.SetFillAmount(0.0f);
        return bar;
    }

    TextLabel& Text(GameObject& object, std::string_view text, float size, FontStyle style,
                    Color color = Colors::White) {
        TextLabel& label = object.AddComponent<TextLabel>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetFontStyle(style);
        label.SetColor(color);
        label.SetRaycastTarget(false);
        return label;
    }
    TextLabel& Label(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                     glm::vec2 position, std::string_view text, float fontSize, FontStyle style,
                     Color color = Colors::White) {
        return Text(Element(name, parent, anchor, size, position), text, fontSize, style, color);
    }

    /// A round badge with a number on it.
    TextLabel& Badge(GameObject& parent, const char* name, glm::vec2 position, float opacity) {
        GameObject& badge = Element(name, parent, TOP, {62.0f, 62.0f}, position);
        Picture(badge, Shape(Icon::Circle), {1.0f, 1.0f, 1.0f, opacity});
        // Inside the circle: large level numbers shrink to fit it.
        GameObject& number = Element("Number", badge, MIDDLE, {50.0f, 62.0f}, {0.0f, 0.0f});
        TextLabel& label = Text(number, "1", 28.0f, FontStyle::Bold, INK);
        label.SetShrinkToFit(true);
        return label;
    }

    /// A switch: its own image shows the state's icon over a shaded disc.
    template <typename T>
    T& Switch(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position, Icon on, Icon off) {
        GameObject& disc = Element("SwitchBackdrop", parent, anchor, {68.0f, 68.0f}, position);
        Picture(disc, Shape(Icon::Circle), SHADE);
        GameObject& object = Element(name, parent, anchor, {58.0f, 58.0f}, position);
        Picture(object, Shape(on), Colors::White, true).SetPreserveAspect(true);
        object.AddComponent<Button>();
        T& button = object.AddComponent<T>();
        button.SetOnStateSprite(Shape(on));
        button.SetOffStateSprite(Shape(off));
        button.SetFeedbackManager(settings.feedbackManager);
        return button;
    }

    /// A fading window over the whole canvas: a dim backdrop and a card.
    GameObject& ResultWindow(GameObject& canvas, const char* name, float cardHeight, float cardY,
                             CanvasFader*& fader) {
        GameObject& window = Stretched(name, canvas);
        CanvasGroup& group = window.AddComponent<CanvasGroup>();
        group.SetAlpha(0.0f);
        fader = &window.AddComponent<CanvasFader>();
        fader->SetDisableWhenTransparent(settings.canvasFader.disableWhenTransparent);
        fader->SetDuration(settings.canvasFader.duration);
        fader->SetFilter(settings.canvasFader.filter);
        Picture(Stretched("Dim", window), nullptr, DIM);
        Rounded(Element("Card", window, MIDDLE, {460.0f, cardHeight}, {0.0f, cardY}), CARD);
        window.SetActive(false);
        return window;
    }

    /// The big call-to-action shape with its word, carrying a touch button.
    TouchDownButton& ActionButton(GameObject& window, const char* name, std::string_view word, float y,
                                  std::string_view hint) {
        GameObject& button = Element(name, window, MIDDLE, {280.0f, 92.0f}, {0.0f, y});
        Rounded(button, ACCENT);
        Text(Stretched("Word", button), word, 40.0f, FontStyle::Bold, INK);
        Label(window, "Hint", MIDDLE, {440.0f, 40.0f}, {0.0f, y - 84.0f}, hint, 22.0f, FontStyle::Regular,
              SOFT);
        return button.AddComponent<TouchDownButton>();
    }

    Prefab<TextAnimator> ScorePopupTemplate() const {
        const GameInterfaceSettings::TextAnimation look = settings.textAnimator;
        Prefab<TextAnimator> prefab(scene, "ScorePopup", [look](GameObject& object) -> TextAnimator& {
            object.AddComponent<RectTransform>().Place(MIDDLE, {320.0f, 90.0f});
            TextLabel& label = object.AddComponent<TextLabel>();
            label.SetFontSize(64.0f);
            label.SetFontStyle(FontStyle::Bold);
            label.SetOutline(OUTLINE);
            label.SetRaycastTarget(false);
            TextAnimator& text = object.AddComponent<TextAnimator>();
            text.SetColor(look.color);
            text.SetSlideTime(look.slideTime);
            text.SetSlideFilter(look.slideFilter);
            text.SetAlphaFilter(look.alphaFilter);
            return text;
        });
        prefab.active = false;  // a free text is off; its animation switches it on
        return prefab;
    }

    GameInterface Build() {
        GameInterface ui;
        GameObject& root = scene.CreateObject("Interface");
        ui.canvas = &root.AddComponent<Canvas>();
        ui.canvas->SetReferenceResolution(REFERENCE);
        ui.canvas->SetSortOrder(10);

        BuildHeader(root, ui);
        BuildFeverBar(root, ui);
        BuildScorePopups(root, ui);
        BuildMainMenu(root, ui);
        BuildWinWindow(root, ui);
        BuildLostWindow(root, ui);
        return ui;
    }

    void BuildHeader(GameObject& root, GameInterface& ui) {
        GameObject& header = scene.CreateObject("Header", &root.GetTransform());
        RectTransform& rect = header.AddComponent<RectTransform>();
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect.SetPivot(TOP);
        rect.SetSizeDelta({0.0f, 116.0f});
        ui.levelProgression = &header.AddComponent<LevelProgressionUI>();
        // Positions below are relative to the header's top edge.
        ui.levelProgression->SetCurrentLevelLabel(
            &Badge(header, "CurrentLevel", {-148.0f, HEADER_ROW_Y}, 1.0f));
        ui.levelProgression->SetNextLevelLabel(&Badge(header, "NextLevel", {148.0f, HEADER_ROW_Y}, 0.55f));
        ui.levelProgression->SetProgressBar(
            &Bar(header, "LevelProgress", TOP, {220.0f, 26.0f}, {0.0f, HEADER_ROW_Y}));
        TextLabel& score =
            Label(header, "Score", TOP, {320.0f, 72.0f}, {0.0f, -150.0f}, "0", 58.0f, FontStyle::Bold);
        score.SetOutline(OUTLINE);
        ui.levelProgression->SetScoreLabel(&score);
    }

    void BuildFeverBar(GameObject& root, GameInterface& ui) {
        GameObject& fever = Element("FeverBar", root, BOTTOM, {360.0f, 72.0f}, {0.0f, 86.0f});
        FeverProgressionUI& bar = fever.AddComponent<FeverProgressionUI>();
        bar.SetStartAlpha(settings.feverProgressionUI.startAlpha);
        bar.SetDuration(settings.feverProgressionUI.duration);
        bar.SetFilter(settings.feverProgressionUI.filter);
        bar.SetProgressBar(&Bar(fever, "FeverLevel", MIDDLE, {300.0f, 22.0f}, {0.0f, 0.0f}));
        // The icons mark the bar's three levels: empty, half (smoke) and full (fire).
        auto icon = [&](const char* name, Icon shape, float x) -> Image* {
            Picture(Element("IconBackdrop", fever, MIDDLE, {64.0f, 64.0f}, {x, 0.0f}), Shape(Icon::Circle),
                    DISC);
            Image& image =
                Picture(Element(name, fever, MIDDLE, {52.0f, 52.0f}, {x, 0.0f}), Shape(shape), Colors::White);
            image.SetPreserveAspect(true);
            return &image;
        };
        bar.SetNormalImage(icon("Normal", Icon::FeverNormal, -150.0f));
        bar.SetSmokeImage(icon("Smoke", Icon::FeverSmoke, 0.0f));
        bar.SetFireImage(icon("Fire", Icon::FeverFire, 150.0f));
        bar.Restore();  // the plain state's look
        ui.feverProgression = &bar;
    }

    void BuildScorePopups(GameObject& root, GameInterface& ui) {
        GameObject& anchor = Element("ScorePopups", root, MIDDLE, {10.0f, 10.0f}, {0.0f, 40.0f});
        ui.floatingTextAnchor = &anchor.GetTransform();
        ui.floatingText = &anchor.AddComponent<FloatingTextManager>();
        ui.floatingText->SetSpawnPoint(ui.floatingTextAnchor);
        ui.floatingText->SetStartingY(settings.floatingTextManager.startingY);
        ui.floatingText->SetTargetY(settings.floatingTextManager.targetY);
        ui.floatingText->SetTextAnimatorPrefab(ScorePopupTemplate());
    }

    void BuildMainMenu(GameObject& root, GameInterface& ui) {
        GameObject& window = Stretched("MainMenuWindow", root);
        ui.mainMenuWindow = &window;
        // Room at the bottom for the storage notice; title and hint stay where they were.
        GameObject& card = Element("Card", window, MIDDLE, {420.0f, 204.0f}, {0.0f, 132.0f});
        Rounded(card, CARD);
        Label(card, "Title", MIDDLE, {400.0f, 70.0f}, {0.0f, 42.0f}, "TAP TO PLAY", 50.0f, FontStyle::Bold,
              ACCENT);
        Label(card, "Hint", MIDDLE, {400.0f, 40.0f}, {0.0f, -20.0f}, "Drag to turn gravity", 26.0f,
              FontStyle::Regular, SOFT);
        TextLabel& notice = Label(card, "StorageNotice", MIDDLE, {400.0f, 30.0f}, {0.0f, -68.0f},
                                  StorageNotice::TEXT, 19.0f, FontStyle::Regular, SOFT);
        notice.SetShrinkToFit(true);
        notice.GetGameObject().SetActive(false);
        card.AddComponent<StorageNotice>().SetLine(&notice.GetGameObject());
        ui.startButton = &card.AddComponent<TouchDownButton>();
        ui.audioButton = &Switch<AudioButton>(window, "SoundSwitch", TOP_LEFT, {SWITCH_INSET, HEADER_ROW_Y},
                                              Icon::SoundOn, Icon::SoundOff);
        ui.vibrationButton =
            &Switch<VibrationButton>(window, "VibrationSwitch", TOP_RIGHT, {-SWITCH_INSET, HEADER_ROW_Y},
                                     Icon::VibrationOn, Icon::VibrationOff);
        window.SetActive(false);
    }

    void BuildWinWindow(GameObject& root, GameInterface& ui) {
        GameObject& window = ResultWindow(root, "GameWonWindow", 560.0f, 30.0f, ui.gameWonWindow);
        ui.gameWonUI = &window.AddComponent<GameWonUI>();
        TextLabel& message = Label(window, "WonMessage", MIDDLE, {420.0f, 120.0f}, {0.0f, 228.0f},
                                   "Level 1 COMPLETED!", 40.0f, FontStyle::Bold);
        message.SetWordWrap(true);
        ui.gameWonUI->SetWonMessageLabel(&message);
        Label(window, "ScoreCaption", MIDDLE, {300.0f, 36.0f}, {0.0f, 136.0f}, "SCORE", 24.0f,
              FontStyle::Regular, SOFT);
        ui.gameWonUI->SetScoreLabel(&Label(window, "Score", MIDDLE, {360.0f, 80.0f}, {0.0f, 84.0f}, "0",
                                           66.0f, FontStyle::Bold, ACCENT));
        Label(window, "RecordCaption", MIDDLE, {300.0f, 36.0f}, {0.0f, 14.0f}, "BEST", 24.0f,
              FontStyle::Regular, SOFT);
        ui.gameWonUI->SetRecordLabel(
            &Label(window, "Record", MIDDLE, {360.0f, 56.0f}, {0.0f, -28.0f}, "0", 44.0f, FontStyle::Bold));
        ui.nextButton = &ActionButton(window, "NextButton", "NEXT", -150.0f, "Tap to continue");
    }

    void BuildLostWindow(GameObject& root, GameInterface& ui) {
        GameObject& window = ResultWindow(root, "GameLostWindow", 400.0f, 60.0f, ui.gameLostWindow);
        Label(window, "Title", MIDDLE, {420.0f, 80.0f}, {0.0f, 190.0f}, "LEVEL FAILED", 46.0f,
              FontStyle::Bold);
        Label(window, "Subtitle", MIDDLE, {420.0f, 50.0f}, {0.0f, 122.0f}, "Try again!", 30.0f,
              FontStyle::Regular, SOFT);
        ui.retryButton = &ActionButton(window, "RetryButton", "RETRY", 10.0f, "Tap to retry");
    }
};
}  // namespace

GameInterface BuildGameInterface(Scene& scene, const GameInterfaceSettings& settings) {
    if (!settings.sprites)
        scene.GetEngine().log.Error(
            "game interface: no GeneratedSprites given; icons are drawn as plain squares");
    // Once the scene runs, a new component wakes as it is added: hold the
    // wake-ups until every reference is set.
    const bool running = scene.Started();
    if (running) scene.BeginBuild();
    GameInterface ui = Builder{scene, settings}.Build();
    if (running) scene.EndBuild();
    return ui;
}
