// Playfield: the level, the ball, steering and the camera, wired from data.
#include "app/Playfield.h"

#include "app/GameLook.h"
#include "app/assets/GameAssets.h"
#include "ball/Ball.h"
#include "ball/BallTracker.h"
#include "ball/LevelCollisionHandler.h"
#include "control/Follow.h"
#include "control/FovModifier.h"
#include "control/GameController.h"
#include "control/GravityController.h"
#include "control/InputManager.h"
#include "control/LevelController.h"
#include "control/TimeManager.h"
#include "platform/core/Scene.h"
#include "platform/fx/CameraShaker.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace {
// Builds the playing scene in steps that share one Playfield: each step creates objects, copies
// numbers from the tuning and stores pointers that later steps read. The level comes first, then
// the ball, the camera and last the controls. The camera step needs the rendered ball and the
// ball's body, and the control step needs the camera, the level root and both balls, so the order
// cannot be changed freely. AssemblePlayfield brackets all of it in one build and adds the links
// that cross between steps.
void AssembleBall(Scene& scene, const GameAssets& assets, GameLook& look, Playfield& p) {
    const Tuning& tuning = assets.tuning;
    GameObject& logic = scene.CreateObject("LogicBall");
    logic.SetTag("Player");
    logic.SetLayer(Layers::Ball);
    p.logicBall = &logic;
    p.ballBody = &logic.AddComponent<Rigidbody2D>();
    p.ballCollider = &logic.AddComponent<CircleCollider2D>();
    p.ballCollider->SetRadius(tuning.ball.radius);
    // A ball that slides along walls and bounces a little off blocks.
    p.ballCollider->SetFriction(0.1f);
    p.ballCollider->SetBounciness(0.2f);
    // The ball's own collider meets the blocks and turns into a trigger in smoke
    // and fire. A solid shell of the same size meets the bounds alone, so the
    // borders and the closed checkpoint rows hold the ball in every fever.
    p.ballCollider->SetContactLayers(Layers::All & ~Layers::Mask(Layers::Bounds));
    // A child of the logic ball, so it travels with it.
    GameObject& shell = scene.CreateObject("BallShell", &logic.GetTransform());
    shell.SetLayer(Layers::BallShell);
    p.ballShell = &shell.AddComponent<CircleCollider2D>();
    p.ballShell->SetRadius(tuning.ball.radius);
    // Copied from the ball's collider, so the values must be set there first. The copy is made
    // once; a later change to one collider does not reach the other.
    p.ballShell->SetFriction(p.ballCollider->Friction());
    p.ballShell->SetBounciness(p.ballCollider->Bounciness());
    p.ballShell->SetContactLayers(Layers::Mask(Layers::Bounds));
    p.collision = &logic.AddComponent<LevelCollisionHandler>();
    p.ball = &logic.AddComponent<Ball>();

    // A separate object without a parent, so moving the physics body does not move the drawing by
    // itself.
    GameObject& drawn = scene.CreateObject("RenderedBall");
    p.renderedBall = &drawn.GetTransform();
    // The scale is a diameter: radius 0.25 with a drawnScale of 1.2 gives 0.6. drawnScale changes
    // the picture alone, not the colliders.
    drawn.GetTransform().SetLocalScale(glm::vec3(2.0f * tuning.ball.radius * assets.look.ball.drawnScale));
    p.renderedBallMesh = &drawn.AddComponent<MeshRenderer>();
    // The mesh and material are members of `look`, passed by address, so `look` must stay where it
    // is while the scene exists.
    p.renderedBallMesh->SetMesh(&look.sphere);
    p.renderedBallMesh->SetSharedMaterial(&look.ball);

}

// Runs after the ball and camera steps. A missing camera or body would be passed on as null, and
// p.logicBall is dereferenced here.
void AssembleControl(Scene& scene, const Tuning& tuning, Playfield& p) {
    GameObject& input = scene.CreateObject("InputManager");
    p.input = &input.AddComponent<InputManager>();
    const auto& im = tuning.inputManager;
    // The order is top, bottom, right, left. Swapped arguments would still compile.
    p.input->SetMargins(im.topMargin, im.bottomMargin, im.rightMargin, im.leftMargin);
    p.input->SetMinSwipeLength(im.minSwipeLength);
    p.input->SetMaxSwipeTime(im.maxSwipeTime);
    p.input->SetMainCamera(p.camera);

    GameObject& steering = scene.CreateObject("Steering");
    p.gravity = &steering.AddComponent<GravityController>();
    p.gravity->SetMagnitude(tuning.gravityController.magnitude);
    p.gravity->minDrag = tuning.gravityController.minDrag;
    p.gravity->maxDrag = tuning.gravityController.maxDrag;
    p.gravity->fireDrag = tuning.gravityController.fireDrag;
    p.gravity->SetBall(p.ballBody);
    p.levelController = &steering.AddComponent<LevelController>();
    p.levelController->SetRotationSpeed(tuning.levelController.rotationSpeed);
    // Takes the root of the rendered level; the physics borders do not hang under it and stay in
    // the level frame.
    p.levelController->SetLevelRenderer(p.level.levelRoot);
    p.levelController->logicBall = &p.logicBall->GetTransform();
    p.levelController->renderedBall = p.renderedBall;
    // Added after the other two steering components because it is handed pointers to both.
    p.gameController = &steering.AddComponent<GameController>();
    p.gameController->SetMaxDragWidth(tuning.gameController.maxDragWidth);
    p.gameController->SetGravityController(p.gravity);
    p.gameController->SetLevelController(p.levelController);
}

// Needs p.renderedBall and p.ballBody, so the ball must be assembled first. It fills p.camera for
// the input manager.
void AssembleCamera(Scene& scene, const Tuning& tuning, GameLook& look, Playfield& p) {
    GameObject& cameraObject = scene.CreateObject("MainCamera");
    cameraObject.GetTransform().SetEulerAngles(tuning.camera.rotation);
    p.camera = &cameraObject.AddComponent<Camera>();
    p.camera->SetFieldOfView(tuning.camera.fieldOfView);
    p.camera->SetClipPlanes(tuning.camera.nearClip, tuning.camera.farClip);
    p.camera->SetBackgroundMaterial(&look.background);
    // Follow first, so the shake adds to the placement the follow wrote this frame.
    p.follow = &cameraObject.AddComponent<Follow>();
    p.follow->SetBallToFollow(p.renderedBall);
    p.follow->SetDistance(tuning.follow.distance);
    p.shaker = &cameraObject.AddComponent<CameraShaker>();
    p.fov = &cameraObject.AddComponent<FovModifier>();
    p.fov->SetMinFov(tuning.fovModifier.minFov);
    p.fov->SetMaxFov(tuning.fovModifier.maxFov);
    p.fov->SetExpandeDelay(tuning.fovModifier.expandeDelay);
    p.fov->SetDuration(tuning.fovModifier.duration);
    p.fov->SetFilter(tuning.fovModifier.filter);

    GameObject& time = scene.CreateObject("TimeManager");
    p.timeManager = &time.AddComponent<TimeManager>();
    // Holds the physics body, not the rendered ball.
    p.timeManager->m_ball = p.ballBody;
    p.timeManager->SetDuration(tuning.timeManager.duration);
    p.timeManager->SetFilter(tuning.timeManager.filter);
}
}  // namespace

// The returned Playfield owns the level's templates and pools through `level`, so the caller must
// keep it for as long as the scene runs. Its other pointers refer to objects the scene owns.
Playfield AssemblePlayfield(Scene& scene, const GameAssets& assets, GameLook& look) {
    Playfield p;
    const LevelSetting& settings = assets.levels.settings;
    // Everything below is wired before any of it wakes.
    scene.BeginBuild();
    // No logic ball is passed because it does not exist yet; the tracker receives it once
    // AssembleBall has made it.
    p.level = AssembleLevel(scene, settings, look.Level());
    AssembleBall(scene, assets, look, p);
    p.level.tracker->SetLogicBall(&p.logicBall->GetTransform());
    // The ball gets the address of the settings inside `assets`, not of a local copy.
    p.ball->SetSettings(&settings);
    p.ball->SetBallRenderer(p.renderedBall);
    p.ball->SetLevelCollision(p.collision);
    AssembleCamera(scene, assets.tuning, look, p);
    AssembleControl(scene, assets.tuning, p);
    scene.EndBuild();
    return p;
}
