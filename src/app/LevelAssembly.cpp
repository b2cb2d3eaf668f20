// LevelAssembly: builds the level's scene objects, templates and pools (builder, borders, tracker).
#include "app/LevelAssembly.h"

#include <string>
#include <utility>

#include "ball/BallTracker.h"
#include "feedback/ParticleSystemPlayer.h"
#include "level/BarrierController.h"
#include "level/Block.h"
#include "level/BlockPool.h"
#include "level/BlockRenderer.h"
#include "level/BorderBuilder.h"
#include "level/Checkpoint.h"
#include "level/CheckpointPool.h"
#include "level/CheckpointRenderer.h"
#include "level/FloorRenderer.h"
#include "level/LevelBuilder.h"
#include "level/LevelSetting.h"
#include "level/Lifter.h"
#include "level/PrefabDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

/// The data assets and meshes of the level; their addresses stay fixed (the
/// components and pools point at them).
struct LevelObjects::Assets {
    // The six templates start without a build function, since those functions need the address of
    // the finished Assets; AssembleLevel fills them in. The pools can already take the templates'
    // addresses, because the later assignments replace the contents and not the objects. Copying
    // the look copies its material pointers, so the materials themselves stay shared with their
    // owner, which must outlive the level.
    Assets(Scene& scene, const LevelSetting& levelSettings, const LevelLook& levelLook)
        : settings(levelSettings),
          look(levelLook),
          neutralBlock(scene, "NeutralBlock", nullptr),
          deathBlock(scene, "DeathBlock", nullptr),
          checkpoint(scene, "Checkpoint", nullptr),
          neutralBlockRenderer(scene, "NeutralBlockRenderer", nullptr),
          deathBlockRenderer(scene, "DeathBlockRenderer", nullptr),
          checkpointRenderer(scene, "CheckpointRenderer", nullptr),
          prefabDatabase(scene.GetEngine().log),
          neutralBlockPool(scene.GetEngine().log, &neutralBlock),
          deathBlockPool(scene.GetEngine().log, &deathBlock),
          checkpointPool(scene.GetEngine().log, &checkpoint) {}

    LevelSetting settings;  // a copy: the components point at it
    LevelLook look;         // a copy: the templates build from it

    // One cube serves the blocks, lights, barrier parts, borders and floor; each object's
    // transform gives it its size.
    Mesh cube = Mesh::Cube();
    // The strip and the arch depend on the section width, so they stay empty until AssembleLevel
    // makes them.
    Mesh strip;
    Mesh arch;

    // Declared before the database and the pools that point at them, so they are destroyed after
    // both.
    Prefab<Block> neutralBlock;
    Prefab<Block> deathBlock;
    Prefab<Checkpoint> checkpoint;
    Prefab<BlockRenderer> neutralBlockRenderer;
    Prefab<BlockRenderer> deathBlockRenderer;
    Prefab<CheckpointRenderer> checkpointRenderer;

    // Holds the addresses of the three renderer templates above; blocks and checkpoints are in
    // turn given the address of this database.
    PrefabDatabase prefabDatabase;
    BlockPool neutralBlockPool;
    BlockPool deathBlockPool;
    CheckpointPool checkpointPool;
};

LevelObjects::LevelObjects() = default;
// A move hands over the heap-allocated Assets without moving the Assets itself, so pointers into
// it, held by components, pools and templates, stay good.
LevelObjects::LevelObjects(LevelObjects&&) noexcept = default;
// Assigning over an assembled level lets go of its old Assets, so the old level's components must
// no longer be in use by then.
LevelObjects& LevelObjects::operator=(LevelObjects&&) noexcept = default;
LevelObjects::~LevelObjects() = default;

// This and the accessors below need a level from AssembleLevel: a default-made or moved-from
// LevelObjects has no Assets to reach. The method is const, yet the pool it returns can be
// changed.
BlockPool& LevelObjects::NeutralBlockPool() const {
    return assets->neutralBlockPool;
}
BlockPool& LevelObjects::DeathBlockPool() const {
    return assets->deathBlockPool;
}
CheckpointPool& LevelObjects::GetCheckpointPool() const {
    return assets->checkpointPool;
}
const PrefabDatabase& LevelObjects::GetPrefabDatabase() const {
    return assets->prefabDatabase;
}

namespace {

constexpr glm::quat IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

// Makes a child object that only draws: no collider and no layer. The mesh and material are passed
// by address and must outlive the object. The material is the shared one, so recolouring it
// changes every drawing that uses it. Position and scale are left to the caller.
GameObject& Drawing(Scene& scene, std::string name, Transform* parent, const Mesh* mesh, Material* material) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(material);
    return object;
}

// Both values are relative to the parent, and the rotation is left alone.
void Place(GameObject& object, glm::vec3 localPosition, glm::vec3 localScale) {
    object.GetTransform().SetLocalPosition(localPosition);
    object.GetTransform().SetLocalScale(localScale);
}

// --- templates

Block& BuildBlock(GameObject& object, PrefabDatabase::BlockType type, const PrefabDatabase& database) {
    // Any type other than Death gets the neutral tag.
    object.SetTag(type == PrefabDatabase::BlockType::Death ? "DeathBlock" : "NeutralBlock");
    object.SetLayer(Layers::Level);
    object.AddComponent<BoxCollider2D>();  // one cell
    auto& block = object.AddComponent<Block>();
    block.SetBlockType(type);
    block.SetPrefabDatabase(&database);
    return block;
}

// Builds only the logic side of a checkpoint, its collider and component; the visible parts come
// from BuildCheckpointRenderer as a separate template.
Checkpoint& BuildCheckpoint(GameObject& object, const LevelObjects::Assets& a) {
    object.SetLayer(Layers::Bounds);  // once closed, the row holds the ball in every fever
    auto& collider = object.AddComponent<BoxCollider2D>();
    // The collider spans the whole section, so a closed row leaves no gap at either side: a width
    // of 8 gives a box 8 wide.
    collider.SetSize(
        glm::vec2(static_cast<float>(a.settings.SectionWidth()), a.look.checkpoint.colliderThickness));
    collider.SetEnabled(false);  // open until the ball has passed
    auto& checkpoint = object.AddComponent<Checkpoint>();
    checkpoint.SetCollider(&collider);
    checkpoint.SetPrefabDatabase(&a.prefabDatabase);
    return checkpoint;
}

// Builds the visible side of a block for both kinds, which differ just in the material and look
// passed in. The cube and the debris sit on the object itself and the splat on a child, so the
// splat can be placed, turned and hidden separately.
BlockRenderer& BuildBlockRenderer(GameObject& object, Material* material, const LevelLook::BlockLook& look,
                                  const LevelObjects::Assets& a) {
    Scene& scene = object.GetScene();
    auto& mesh = object.AddComponent<MeshRenderer>();
    mesh.SetMesh(&a.cube);
    mesh.SetSharedMaterial(material);
    auto& debris = object.AddComponent<ParticleSystem>();
    debris.settings = look.debris;

    // The splat lies flat on the ground plane: a sprite's x-y plane turned onto x-z.
    GameObject& splatObject = scene.CreateObject("Splat", &object.GetTransform());
    Place(splatObject, glm::vec3(0.0f, look.splatHeight, 0.0f), glm::vec3(look.splatSize));
    splatObject.GetTransform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    auto& splat = splatObject.AddComponent<SpriteRenderer>();
    splat.SetSprite(look.splat);
    splat.SetColor(look.splatColor);
    splat.SetSharedMaterial(look.splatMaterial);
    // Hidden through its own object, so the cube and debris on the parent are unaffected. The
    // renderer below still gets a pointer to the splat to show it with.
    splatObject.SetActive(false);

    auto& renderer = object.AddComponent<BlockRenderer>();
    renderer.SetYPos(look.yPos);
    renderer.SetSplat(&splat);
    return renderer;
}

// Builds the parts of a checkpoint's drawing under one root, then hands them to the
// CheckpointRenderer at the end, once all of them exist. The barrier's controller sits on the
// root, while the lifter sits on the green lights' own group.
CheckpointRenderer& BuildCheckpointRenderer(GameObject& object, const LevelObjects::Assets& a) {
    Scene& scene = object.GetScene();
    const LevelLook& look = a.look;
    const LevelLook::Materials& m = look.materials;
    Transform* root = &object.GetTransform();
    const float width = static_cast<float>(a.settings.SectionWidth());
    // Half a unit beyond the field's edge: with a width of 8 the edge is at 4 and the lights stand
    // at -4.5 and 4.5.
    const float side = (width + 1.0f) / 2.0f;  // over the side borders
    const glm::vec3 light(look.checkpoint.lightSize);

    // The strip mesh already has the section's width, so its scale stays 1. Both strips lie at the
    // same place and height and would overlap if shown together.
    GameObject& unlocked = Drawing(scene, "UnlockedStrip", root, &a.strip, m.unlockedStrip);
    Place(unlocked, glm::vec3(0.0f, look.checkpoint.stripHeight, 0.0f), glm::vec3(1.0f));
    GameObject& locked = Drawing(scene, "LockedStrip", root, &a.strip, m.lockedStrip);
    Place(locked, glm::vec3(0.0f, look.checkpoint.stripHeight, 0.0f), glm::vec3(1.0f));

    // The group carries the height, so its two lights need only a sideways offset and can be shown
    // or hidden through one object.
    GameObject& yellow = scene.CreateObject("YellowLights", root);
    yellow.GetTransform().SetLocalPosition(glm::vec3(0.0f, look.checkpoint.lightHeight, 0.0f));
    Place(Drawing(scene, "Left", &yellow.GetTransform(), &a.cube, m.yellowLights), glm::vec3(-side, 0, 0),
          light);
    Place(Drawing(scene, "Right", &yellow.GetTransform(), &a.cube, m.yellowLights), glm::vec3(side, 0, 0),
          light);

    // The green lights rise out of the borders with a puff of steam at each.
    GameObject& green = scene.CreateObject("GreenLights", root);
    // One player collects both puffs, so the lifter needs a single pointer to set off the steam on
    // both sides.
    auto& steam = green.AddComponent<ParticleSystemPlayer>();
    for (float x : {-side, side}) {
        GameObject& lamp =
            Drawing(scene, x < 0 ? "Left" : "Right", &green.GetTransform(), &a.cube, m.greenLights);
        Place(lamp, glm::vec3(x, 0.0f, 0.0f), light);
        // The puff is a sibling of the lamp, not its child, so the lamp's scale does not reach it,
        // but it still moves with the group.
        GameObject& puff = scene.CreateObject("Steam", &green.GetTransform());
        puff.GetTransform().SetLocalPosition(glm::vec3(x, 0.0f, 0.0f));
        auto& system = puff.AddComponent<ParticleSystem>();
        system.settings = look.steam;
        steam.AddParticleSystem(&system);
    }
    auto& lifter = green.AddComponent<Lifter>();
    lifter.SetDuration(look.lifter.duration);
    lifter.SetFilter(look.lifter.filter);
    lifter.SetLiftDelay(look.lifter.liftDelay);
    lifter.SetPositions(look.lifter.startingPos, look.lifter.maxPos);
    lifter.SetSteam(&steam);
    // The group starts where the lifter's movement starts; otherwise it would stand at the root's
    // origin until the lifter first moved it.
    green.GetTransform().SetLocalPosition(look.lifter.startingPos);

    // The two parts are not placed here: their starting and target positions and scales go to the
    // controller below together with their transforms.
    GameObject& leftPart = Drawing(scene, "LeftBarrier", root, &a.cube, m.barrier);
    GameObject& rightPart = Drawing(scene, "RightBarrier", root, &a.cube, m.barrier);
    auto& barrier = object.AddComponent<BarrierController>();
    barrier.SetDuration(look.barrier.duration);
    barrier.SetFilter(look.barrier.filter);
    barrier.SetBarriers(&leftPart.GetTransform(), &rightPart.GetTransform());
    barrier.SetStartingPositions(look.barrier.leftStartingPos, look.barrier.rightStartingPos);
    barrier.SetTargetPositions(look.barrier.leftTargetPos, look.barrier.rightTargetPos);
    barrier.SetStartingScales(look.barrier.leftStartingScale, look.barrier.rightStartingScale);
    barrier.SetTargetScales(look.barrier.leftTargetScale, look.barrier.rightTargetScale);

    auto& renderer = object.AddComponent<CheckpointRenderer>();
    renderer.SetUnlockedStrip(&unlocked);
    renderer.SetLockedStrip(&locked);
    renderer.SetYellowLights(&yellow);
    renderer.SetGreenLights(&lifter);
    renderer.SetBarrier(&barrier);
    // Keep this after the setters above, as it works on the parts they hand over.
    renderer.Restore();  // the open look, until the builder places it
    return renderer;
}

// Made without a parent, so moving or turning the rendered level does not carry the collider
// along.
Transform& Border(Scene& scene, std::string name) {
    GameObject& object = scene.CreateObject(std::move(name));
    object.SetLayer(Layers::Bounds);  // holds the ball in every fever
    object.AddComponent<BoxCollider2D>();  // a unit box, scaled by the border builder
    return object.GetTransform();
}

}  // namespace

// --- assembly

LevelObjects AssembleLevel(Scene& scene, const LevelSetting& settings, const LevelLook& look,
                           Transform* logicBall) {
    // Works in three stages: the Assets with their meshes, then the templates that build from
    // them, then the scene objects inside one build. The returned object owns the Assets, while
    // its other members are plain pointers to things the scene holds, so they are good only as
    // long as that scene lives.
    LevelObjects made;
    made.assets = std::make_unique<LevelObjects::Assets>(scene, settings, look);
    LevelObjects::Assets& a = *made.assets;
    const float width = static_cast<float>(a.settings.SectionWidth());
    // Both meshes are sized from the section width: for 8, a strip 8 wide and an arch of radius 4,
    // which spans the same 8.
    a.strip = Mesh::Strip(width, 1.0f);
    a.arch = Mesh::Arch(width / 2.0f, a.look.archThickness);

    // Templates build from the assets, so they stay valid as long as `made` lives.
    LevelObjects::Assets* assets = &a;
    using BlockType = PrefabDatabase::BlockType;
    // The function captures the heap address of the Assets, not the local `made` or `a`, so it
    // still works after this function returns. Assigning in place keeps the template's own
    // address, which the pool took earlier.
    a.neutralBlock = Prefab<Block>(scene, "NeutralBlock", [assets](GameObject& o) -> Block& {
        return BuildBlock(o, BlockType::Neutral, assets->prefabDatabase);
    });
    a.deathBlock = Prefab<Block>(scene, "DeathBlock", [assets](GameObject& o) -> Block& {
        return BuildBlock(o, BlockType::Death, assets->prefabDatabase);
    });
    a.checkpoint = Prefab<Checkpoint>(
        scene, "Checkpoint", [assets](GameObject& o) -> Checkpoint& { return BuildCheckpoint(o, *assets); });
    // Both block renderers share one build function; the material and the look are read from the
    // Assets each time it runs.
    a.neutralBlockRenderer =
        Prefab<BlockRenderer>(scene, "NeutralBlockRenderer", [assets](GameObject& o) -> BlockRenderer& {
            return BuildBlockRenderer(o, assets->look.materials.neutralBlock, assets->look.neutralBlock,
                                      *assets);
        });
    a.deathBlockRenderer =
        Prefab<BlockRenderer>(scene, "DeathBlockRenderer", [assets](GameObject& o) -> BlockRenderer& {
            return BuildBlockRenderer(o, assets->look.materials.deathBlock, assets->look.deathBlock, *assets);
        });
    a.checkpointRenderer = Prefab<CheckpointRenderer>(
        scene, "CheckpointRenderer",
        [assets](GameObject& o) -> CheckpointRenderer& { return BuildCheckpointRenderer(o, *assets); });
    a.prefabDatabase.SetNeutralBlockRendererPrefab(&a.neutralBlockRenderer);
    a.prefabDatabase.SetDeathBlockRendererPrefab(&a.deathBlockRenderer);
    a.prefabDatabase.SetCheckpointRendererPrefab(&a.checkpointRenderer);

    // Inside one build every reference is set before any Awake runs.
    scene.BeginBuild();

    // The tracker comes first because the level builder below is given a pointer to it.
    GameObject& trackerObject = scene.CreateObject("BallTracker");
    made.tracker = &trackerObject.AddComponent<BallTracker>();
    made.tracker->SetSettings(&a.settings);
    made.tracker->SetLogicBall(logicBall);

    GameObject& levelObject = scene.CreateObject("Level");
    Transform* root = &levelObject.GetTransform();
    made.levelRoot = root;
    // The builder and the border builder share the Level object, whose transform is also the
    // parent of the drawings made below.
    made.builder = &levelObject.AddComponent<LevelBuilder>();
    made.borderBuilder = &levelObject.AddComponent<BorderBuilder>();
    made.builder->SetSettings(&a.settings);
    made.builder->SetTracker(made.tracker);
    made.builder->SetNeutralBlockPool(&a.neutralBlockPool);
    made.builder->SetDeathBlockPool(&a.deathBlockPool);
    made.builder->SetCheckpointPool(&a.checkpointPool);

    // Physics borders in the level frame.
    made.startBorder = &Border(scene, "StartBorder");
    made.endBorder = &Border(scene, "EndBorder");
    made.leftBorder = &Border(scene, "LeftBorder");
    made.rightBorder = &Border(scene, "RightBorder");

    // Their drawings, the floor and the arch, on the rendered level.
    const LevelLook::Materials& m = a.look.materials;
    // These are made with no position or size of their own; the border builder receives their
    // transforms further down.
    Transform& startDrawing = Drawing(scene, "StartBorderRenderer", root, &a.cube, m.border).GetTransform();
    Transform& endDrawing = Drawing(scene, "EndBorderRenderer", root, &a.cube, m.border).GetTransform();
    Transform& leftDrawing = Drawing(scene, "LeftBorderRenderer", root, &a.cube, m.border).GetTransform();
    Transform& rightDrawing = Drawing(scene, "RightBorderRenderer", root, &a.cube, m.border).GetTransform();
    GameObject& floorObject = Drawing(scene, "Floor", root, &a.cube, m.floor);
    made.floor = &floorObject.AddComponent<FloorRenderer>();
    made.floor->SetSettings(&a.settings);
    made.floor->SetZTiling(a.look.floorZTiling);
    // The arch is an empty pivot with the mesh as its child, so the pivot can be placed without
    // losing the mesh's offset.
    GameObject& archObject = scene.CreateObject("FinishArch", root);
    made.finishArch = &archObject.GetTransform();
    // The arch's pivot is its right foot: the half ring spans one field width to its left, standing on the
    // floor.
    GameObject& archMesh = Drawing(scene, "ArchMesh", made.finishArch, &a.arch, m.finishArch);
    // With a width of 8 the mesh centre lies 4 to the left of the pivot, so a radius of 4 reaches
    // from -8 to 0.
    archMesh.GetTransform().SetLocalPosition(glm::vec3(-width / 2.0f, -0.5f, 0.0f));

    made.borderBuilder->SetSettings(&a.settings);
    // Both calls list start, end, left, right in the same order, which pairs each collider with
    // its drawing; swapping two in one call would draw a border away from where the ball meets it.
    made.borderBuilder->SetBorders(made.startBorder, made.endBorder, made.leftBorder, made.rightBorder);
    made.borderBuilder->SetBorderRenderers(&startDrawing, &endDrawing, &leftDrawing, &rightDrawing);
    made.borderBuilder->SetFloorRenderer(made.floor);
    made.borderBuilder->SetFinishArchRenderer(made.finishArch);

    // Anything a component reads in its Awake must be set above this line.
    scene.EndBuild();
    return made;
}
