// Playfield: assembles the playing scene — the level, the logic and rendered
// ball, the touch input and steering, and the camera with its follow, field
// of view, shake and the ball hold — wired from the designer data.
//
//     GameLook look(assets);
//     Playfield field = AssemblePlayfield(scene, assets, look);
//     field.ball->SetBallAutomaton(&automaton);   // before the scene starts
//     scene.Start();
//
// Objects are made in this order, which is the order of their hooks: level,
// logic ball, rendered ball, camera, ball hold, input, steering. The engine must have
// Physics2D and TouchInput registered first.
#pragma once

#include "app/LevelAssembly.h"

struct GameAssets;
class Ball;
class Camera;
class CameraShaker;
class CircleCollider2D;
class Follow;
class FovModifier;
class GameController;
class GameLook;
class GameObject;
class GravityController;
class InputManager;
class LevelCollisionHandler;
class LevelController;
class MeshRenderer;
class Rigidbody2D;
class Scene;
class TimeManager;
class Transform;

struct Playfield {
    LevelObjects level;

    // the logic ball, in the level frame
    GameObject* logicBall = nullptr;
    Rigidbody2D* ballBody = nullptr;
    CircleCollider2D* ballCollider = nullptr;  // meets the blocks; a trigger in smoke and fire
    CircleCollider2D* ballShell = nullptr;     // on a child; always solid, meets only the borders and closed rows
    Ball* ball = nullptr;
    LevelCollisionHandler* collision = nullptr;
    // the rendered ball, on the rendered level's ground plane
    Transform* renderedBall = nullptr;
    MeshRenderer* renderedBallMesh = nullptr;

    InputManager* input = nullptr;
    GameController* gameController = nullptr;
    GravityController* gravity = nullptr;
    LevelController* levelController = nullptr;

    Camera* camera = nullptr;
    Follow* follow = nullptr;
    FovModifier* fov = nullptr;
    CameraShaker* shaker = nullptr;
    TimeManager* timeManager = nullptr;
};

/// Builds the playfield. `look` and `assets` must outlive the scene. The ball
/// automaton is left unset: give it to `ball` and `gravity` before the scene starts.
Playfield AssemblePlayfield(Scene& scene, const GameAssets& assets, GameLook& look);
