// LevelAssembly: builds the level's scene objects, templates and pools (builder, borders, tracker).
//
// The level root object "Level" carries the LevelBuilder and the BorderBuilder
// and is the root of the rendered level: border drawings, floor, finish arch
// and every block and checkpoint drawing hang under it, on its x-z ground
// plane. The physics borders and every logic block and checkpoint lie in the
// level frame (world x, y, z = 0) at the scene's root. Borders and
// checkpoints sit on Layers::Bounds, which the ball's shell meets in every
// fever; Layers::Level holds the blocks alone.
//
// Templates: neutral and death logic blocks (unit BoxCollider2D, Block, tagged
// "NeutralBlock" / "DeathBlock", on Layers::Level), the logic checkpoint (a
// BoxCollider2D across the row, Checkpoint, on Layers::Bounds), the two block
// drawings (cube MeshRenderer, debris ParticleSystem, a splat child with a
// SpriteRenderer) and the checkpoint drawing (strips, yellow lights, green
// lights with a Lifter and steam, a BarrierController with two parts).
//
//     LevelObjects level = AssembleLevel(scene, settings, look, &ball.GetTransform());
//     scene.Start();
//     level.builder->BuildLevel(sections);
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "app/assets/Tuning.h"
#include "platform/core/Curve.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Color.h"

class BallTracker;
class BlockPool;
class BorderBuilder;
class CheckpointPool;
class FloorRenderer;
class LevelBuilder;
class LevelSetting;
class Material;
class PrefabDatabase;
class Scene;
class Sprite;
class Transform;

/// Everything the level's drawings and animations take from data and themes.
/// Materials and the sprite are not owned and must outlive the scene; a null
/// one leaves that drawing without it. Numbers have no meaningful default:
/// they come from the designer data.
struct LevelLook {
    struct Materials {
        Material* neutralBlock = nullptr;
        Material* deathBlock = nullptr;
        Material* border = nullptr;
        Material* floor = nullptr;  // its "_MainTex_ST" is set on every build
        Material* finishArch = nullptr;
        Material* unlockedStrip = nullptr;
        Material* lockedStrip = nullptr;
        Material* yellowLights = nullptr;
        Material* greenLights = nullptr;
        Material* barrier = nullptr;
    } materials;

    /// One kind of block's drawing.
    struct BlockLook {
        float yPos = 0.0f;         // height of the drawing's centre above the ground plane
        float splatHeight = 0.0f;  // splat's local height under the drawing (just above the floor)
        float splatSize = 1.0f;    // splat's local scale, units
        const Sprite* splat = nullptr;
        Color splatColor = Colors::White;
        Material* splatMaterial = nullptr;  // shared by every splat of this kind, so themes recolour them; may be null
        ParticleSystem::Settings debris;
    };
    BlockLook neutralBlock;
    BlockLook deathBlock;

    struct CheckpointLook {
        float colliderThickness = 0.0f;  // along y, units; thin, so a passed row never overlaps the ball
        float stripHeight = 0.0f;        // strips' local height (just above the floor)
        float lightSize = 0.0f;          // edge of a light cube, units
        float lightHeight = 0.0f;        // yellow lights' local height
    } checkpoint;

    Tuning::BarrierController barrier;  // placements of the two parts, duration, curve
    Tuning::Lifter lifter;              // the green lights' rise, delay, duration, curve
    ParticleSystem::Settings steam;     // one puff at each green light

    float floorZTiling = 0.0f;   // units of floor per texture repeat, > 0
    float archThickness = 0.0f;  // units
};

/// What AssembleLevel made. The scene owns the objects; this owns the data
/// assets (templates, pools, prefab database) and the level's meshes, and must
/// live as long as the scene is run.
struct LevelObjects {
    struct Assets;

    LevelBuilder* builder = nullptr;
    BorderBuilder* borderBuilder = nullptr;
    FloorRenderer* floor = nullptr;
    BallTracker* tracker = nullptr;
    Transform* levelRoot = nullptr;  // the rendered level's root (the builder's object)
    Transform* finishArch = nullptr;
    Transform* startBorder = nullptr;  // the physics borders, in the level frame
    Transform* endBorder = nullptr;
    Transform* leftBorder = nullptr;
    Transform* rightBorder = nullptr;

    BlockPool& NeutralBlockPool() const;
    BlockPool& DeathBlockPool() const;
    CheckpointPool& GetCheckpointPool() const;
    const PrefabDatabase& GetPrefabDatabase() const;

    LevelObjects();
    LevelObjects(LevelObjects&&) noexcept;
    LevelObjects& operator=(LevelObjects&&) noexcept;
    ~LevelObjects();

    std::unique_ptr<Assets> assets;
};

/// Creates the level root, borders, floor, arch, tracker, templates and pools.
/// The components are woken when it returns (their references are set first),
/// before or after the scene has started. `logicBall` may be set later on the tracker.
LevelObjects AssembleLevel(Scene& scene, const LevelSetting& settings, const LevelLook& look,
                           Transform* logicBall = nullptr);
