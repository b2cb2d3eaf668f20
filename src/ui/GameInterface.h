// GameInterface: builds the game's whole interface canvas in portrait
// (designed at 540 x 960) and hands back its parts for wiring.
//
// Layout: a header strip at the top (level badges around the completion bar;
// the score below it), the fever bar with its three icons at the bottom, the
// floating score texts rising from the middle, and three windows: the main
// menu (a "tap to play" card, with a row of switches for sound, motion and
// vibration in the top strip, outside the touch area that starts the level), the win window
// (completed level, score, record, next) and the lost window (retry). The two
// result windows fade; every touch button fires on any touch in the input
// area while its window is on and takes input (a result window once it has
// faded in).
#pragma once

#include "platform/core/Curve.h"
#include "platform/render/Color.h"

class AudioButton;
class Canvas;
class CanvasFader;
class FeedbackManager;
class FeverProgressionUI;
class FloatingTextManager;
class GameObject;
class GameWonUI;
class GeneratedSprites;
class LevelProgressionUI;
class MotionButton;
class ReducedMotion;
class RestHint;
class Material;
class Scene;
class TouchDownButton;
class Transform;
class VibrationButton;

/// What the interface is built from: services, and the designer-tuned values.
struct GameInterfaceSettings {
    const GeneratedSprites* sprites = nullptr;  // required; must outlive the scene
    Material* uiMaterial =
        nullptr;  // the theme's interface tint ("_Color"), shared by every picture; may be null
    FeedbackManager* feedbackManager = nullptr;  // required by the sound and vibration switches
    ReducedMotion* reducedMotion = nullptr;      // required by the motion switch
    float restHintSeconds = 3.0f;                // game seconds without a drag before the hint returns
    bool showVibration = true;                   // false where the device cannot vibrate: no switch for it

    struct Fader {
        bool disableWhenTransparent = true;
        float duration = 0.35f;  // seconds, > 0
        Curve filter = Curve::EaseInOut();
    } canvasFader;
    struct MainMenuFade {
        float duration = 0.2f;  // seconds, > 0: the card takes touches once it is whole
        Curve filter = Curve::EaseInOut();
    } mainMenuFade;
    struct Fever {
        float startAlpha = 0.35f;  // 0..1, smoke and fire icons while off
        float duration = 0.3f;     // seconds, > 0
        Curve filter = Curve::EaseInOut();
    } feverProgressionUI;
    struct FloatingText {
        int startingY = 0;  // canvas units above the spawn point
        int targetY = 120;
    } floatingTextManager;
    struct TextAnimation {
        Color color{1.0f, 0.82f, 0.25f, 1.0f};
        float slideTime = 0.8f;  // seconds, > 0
        Curve slideFilter = Curve::EaseInOut();
        Curve alphaFilter{{{0.0f, 1.0f, 0.0f, 0.0f},
                           {0.6f, 1.0f, 0.0f, 0.0f},
                           {1.0f, 0.0f, -2.5f, -2.5f}}};  // hold, then fade
    } textAnimator;
};

/// The built parts; everything is owned by the scene.
struct GameInterface {
    Canvas* canvas = nullptr;

    GameObject* mainMenuWindow = nullptr;  // off until shown; the game state switches it
    CanvasFader* mainMenuFader = nullptr;  // on mainMenuWindow: shows it, taking touches once whole
    TouchDownButton* startButton = nullptr;
    AudioButton* audioButton = nullptr;
    VibrationButton* vibrationButton = nullptr;  // nullptr where the device cannot vibrate
    MotionButton* motionButton = nullptr;
    RestHint* restHint = nullptr;  // bind it to the game controller

    CanvasFader* gameWonWindow = nullptr;  // off and transparent until faded in
    GameWonUI* gameWonUI = nullptr;
    TouchDownButton* nextButton = nullptr;

    CanvasFader* gameLostWindow = nullptr;  // off and transparent until faded in
    TouchDownButton* retryButton = nullptr;

    LevelProgressionUI* levelProgression = nullptr;
    FeverProgressionUI* feverProgression = nullptr;
    FloatingTextManager* floatingText = nullptr;
    Transform* floatingTextAnchor = nullptr;
};

/// Creates the canvas and everything on it in `scene`. Built before the scene
/// starts, the components wake with the scene's start, in creation order;
/// built later, they wake together at the end of the build. Either way the
/// switches read their settings only once everything is wired. The touch
/// buttons come with no actions: bind them to the game's commands.
GameInterface BuildGameInterface(Scene& scene, const GameInterfaceSettings& settings);
