// Tuning: every designer-tuned value besides the level data, grouped by the component that uses it.
//
// Read from assets/tuning.json, whose groups and keys carry the same names
// (tuning.inputManager.topMargin is "inputManager": {"topMargin": ...}). The
// values live in the data only: a missing one is a load error, not a default
// (members start zeroed only so that nothing is ever read uninitialised).
// The composition root copies each group into its component.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Curve.h"
#include "platform/render/Color.h"

struct Tuning {
    // Ball
    struct Ball {
        float radius{};  // units (cells), 0 < radius < 0.5 so a one-cell gap lets it through
    } ball;
    struct FireState {
        float explosionRadius{};  // units, >= 0: blocks within it blow up on entering fire
    } fireState;

    // Control
    struct InputManager {
        float topMargin{};       // 0..1 of the viewport height where touches are refused
        float bottomMargin{};    // 0..1 of the viewport height; bottom + top <= 1
        float rightMargin{};     // 0..1 of the viewport width
        float leftMargin{};      // 0..1 of the viewport width; left + right <= 1
        float minSwipeLength{};  // 0..1, viewport units
        float maxSwipeTime{};    // seconds, > 0
    } inputManager;
    struct GameController {
        float maxDragWidth{};  // screen widths, > 0: each steering component stays within +-half of it
    } gameController;
    struct GravityController {
        float magnitude{};  // gravity (units/s^2) per unit of steering vector, > 0
        float minDrag{};    // linear damping (1/s) when gravity points sideways or down, >= 0
        float maxDrag{};    // linear damping (1/s) straight up outside fire, >= 0
        float fireDrag{};   // linear damping (1/s) straight up in fire, >= 0
    } gravityController;
    struct LevelController {
        float rotationSpeed{};  // degrees of tilt per screen width of steering
    } levelController;

    // Camera
    struct Camera {
        glm::vec3 rotation{};  // Euler degrees (z, x, y order), looking up the level from behind
        float fieldOfView{};   // vertical degrees at rest, 1..179
        float nearClip{};      // units, > 0
        float farClip{};       // units, > nearClip
    } camera;
    struct Follow {
        glm::vec3 distance{};  // units: camera offset from the rendered ball
    } follow;
    struct FovModifier {
        float minFov{};        // degrees, field of view out of fire
        float maxFov{};        // degrees, > minFov: field of view in fire
        float expandeDelay{};  // seconds, >= 0, before widening starts
        float duration{};      // seconds, > 0
        Curve filter;
    } fovModifier;
    struct TimeManager {
        float duration{};  // seconds, > 0: how long the ball is held on entering fire
        Curve filter;
    } timeManager;
    struct CameraShakerTest {
        float shakeDuration{};   // seconds, > 0
        float shakeAmount{};     // units, >= 0
        float decreaseFactor{};  // seconds of shake per second, > 0
    } cameraShakerTest;

    // Level drawings
    struct BlockRenderer {
        float yPos{};  // units above the rendered level's ground plane
    };
    BlockRenderer neutralBlockRenderer;
    BlockRenderer deathBlockRenderer;
    struct FloorRenderer {
        float zTiling{};  // units of floor per texture repeat, > 0
    } floorRenderer;
    struct BarrierController {
        glm::vec3 leftStartingPos{}, rightStartingPos{};      // local, open
        glm::vec3 leftTargetPos{}, rightTargetPos{};          // local, closed
        glm::vec3 leftStartingScale{}, rightStartingScale{};  // open
        glm::vec3 leftTargetScale{}, rightTargetScale{};      // closed
        float duration{};                                     // seconds, > 0
        Curve filter;
    } barrierController;
    struct Lifter {
        float liftDelay{};        // seconds, >= 0
        glm::vec3 startingPos{};  // local, before the lift
        glm::vec3 maxPos{};       // local, at the top
        float duration{};         // seconds, > 0
        Curve filter;
    } lifter;

    // Look
    struct Theme {
        Color BackgroundTopColor{};
        Color BackgroundBottomColor{};
        Color FloorColor{};
        Color BordersColor{};
        Color ObstaclesColor{};
        Color ObstaclesSplatColor{};
        Color UI{};
    };
    struct ThemeManager {
        std::vector<Theme> themes;  // at least one
        Theme tempReplacement;      // supplies the obstacle and splat colours of every theme
        Color deathBlocksColor{};   // the death blocks' own warning colour, kept by every theme
    } themeManager;

    // Feedback
    struct FeedbackManager {
        float minSecondsInterval{};  // seconds, >= 0, between two block-hit feedbacks
    } feedbackManager;
    struct AudioManager {
        float chromaticScaleDecayTime{};  // seconds, > 0, before the note scale falls a semitone
    } audioManager;

    // Interface
    struct CanvasFader {
        bool disableWhenTransparent{};
        float duration{};  // seconds, > 0
        Curve filter;
    } canvasFader;
    struct FeverProgressionUI {
        float startAlpha{};  // 0..1, opacity of the smoke and fire icons while off
        float duration{};    // seconds, > 0
        Curve filter;
    } feverProgressionUI;
    struct FloatingTextManager {
        int startingY{};  // canvas units, local height where a score text starts
        int targetY{};    // canvas units, where it ends
    } floatingTextManager;
    struct TextAnimator {
        Color color{};
        float slideTime{};  // seconds, > 0
        Curve slideFilter;
        Curve alphaFilter;
    } textAnimator;
};
