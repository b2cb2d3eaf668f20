// Drawing benchmarks, offscreen: one whole frame of a large level (twelve
// sections of 11 x 12 cells, about 500 blocks, floor, borders, ball, splats,
// smoke and the interface), and the draw calls a frame takes with 50 and
// with 500 blocks (they should not differ: blocks are drawn instanced).
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/desktop/Display.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GeneratedSprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/AllocationCounter.h"

namespace {
constexpr int SECTIONS = 12, WIDTH = 11, HEIGHT = 12, EDGES = 6;

// Meshes, textures and materials are handed to the scene's components by address, so they are
// members and not locals of Build. The sprites are declared after display and so are destroyed
// before it, while the atlas they were given still exists.
struct Level {
    Engine engine;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Display> display;
    Mesh cube = Mesh::Cube();
    Mesh sphere = Mesh::Sphere();
    Texture tile = procedural::FloorTile();
    Texture stripes = procedural::WarningStripes();
    std::unique_ptr<GeneratedSprites> sprites;  // in the fonts' atlas, as the game has them
    Material background{Shading::Gradient}, floor{Shading::Lit}, borders{Shading::Lit}, neutral{Shading::Lit},
        death{Shading::Lit}, ball{Shading::Lit}, splat{Shading::Sprite};
    int blocks = 0;

    // Adds one object drawn with a mesh and material that the caller keeps alive. Sharing them,
    // not copying them, is what lets hundreds of blocks be drawn instanced.
    MeshRenderer& Add(Material& m, const Mesh& mesh, glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f)) {
        GameObject& o = scene->CreateObject("Drawing");
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetLocalScale(scale);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(&mesh);
        r.SetSharedMaterial(&m);
        return r;
    }

    // Call once, before using display or scene. On false there is no display and the scene is
    // still empty, so nothing may be drawn.
    bool Build(int blockCount) {
        engine.clock.SetFixedFrameDelta(1.0f / 60.0f);
        scene = std::make_unique<Scene>(engine);
        std::string error;
        display = Display::Open(engine, DisplayMode::Offscreen, WindowSettings{}, error);
        if (!display) return false;
        display->Attach(*scene);
        // Made here and not with the other members because the atlas belongs to the fonts of a
        // display that must be open first.
        sprites = std::make_unique<GeneratedSprites>(&display->GetFonts().SharedAtlas());
        background.SetColor("_TopColor", {0.3f, 0.5f, 0.9f, 1});
        background.SetColor("_BottomColor", {0.9f, 0.6f, 0.4f, 1});
        floor.SetMainTexture(&tile);
        death.SetMainTexture(&stripes);
        death.SetMainColor({0.9f, 0.1f, 0.1f, 1});
        neutral.SetMainColor({0.3f, 0.7f, 0.9f, 1});
        // 12 sections of 13 rows plus 6 rows at each end: 168.
        const float length = SECTIONS * (HEIGHT + 1) + 2 * EDGES;
        // The first two numbers are the tiling, the last two the offset: 168 / 4 repeats the tile
        // 42 times along the floor, once every 4 units.
        floor.SetVector("_MainTex_ST", {1, length / 4.0f, 0, 0});

        GameObject& cameraObject = scene->CreateObject("Camera");
        const glm::vec3 eye{0.0f, 9.0f, length * 0.5f - 7.0f};
        cameraObject.GetTransform().SetPosition(eye);
        // The eye is at z = 77, 9 up, and looks at the floor at z = 90, so it tilts down about 35
        // degrees. The direction must have unit length for quatLookAtLH.
        cameraObject.GetTransform().SetRotation(
            glm::quatLookAtLH(glm::normalize(glm::vec3(0, 0, length * 0.5f + 6.0f) - eye), {0, 1, 0}));
        cameraObject.AddComponent<Camera>().SetBackgroundMaterial(&background);

        // For a cube of side 1 the top lies at y = -0.5, where the blocks, borders and ball have
        // their undersides.
        Add(floor, cube, {0, -0.55f, length / 2}, {WIDTH, 0.1f, length});
        Add(borders, cube, {-(WIDTH + 1) / 2.0f, -0.25f, length / 2}, {1, 0.5f, length + 2});
        Add(borders, cube, {(WIDTH + 1) / 2.0f, -0.25f, length / 2}, {1, 0.5f, length + 2});
        // The end borders are two wider than the floor, to close the corners with the side
        // borders.
        Add(borders, cube, {0, -0.25f, -0.5f}, {WIDTH + 2, 0.5f, 1});
        Add(borders, cube, {0, -0.25f, length + 0.5f}, {WIDTH + 2, 0.5f, 1});
        Add(ball, sphere, {0, -0.1f, length * 0.5f}, glm::vec3(0.8f));

        // Blocks scattered over the sections' cells, a third of them death blocks.
        std::mt19937 random(7);
        std::vector<int> cells(SECTIONS * WIDTH * HEIGHT);
        for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int>(i);
        // Shuffling the indices gives each block a cell of its own, up to all 1584. The fixed seed
        // repeats the layout, so the 50 blocks of the small run are also the first 50 of the large
        // one.
        std::shuffle(cells.begin(), cells.end(), random);
        for (int i = 0; i < blockCount; ++i) {
            const int cell = cells[static_cast<std::size_t>(i) % cells.size()];
            // Cell 200 is section 1, row 6, column 2, which puts the block at x = -3 and z = 6 +
            // 13 + 1 + 6 + 0.5 = 26.5. The added 1 leaves the first row of each section empty.
            const int section = cell / (WIDTH * HEIGHT), row = cell / WIDTH % HEIGHT, column = cell % WIDTH;
            const float z = EDGES + section * (HEIGHT + 1) + 1 + row + 0.5f;
            // Every third block from the first is a death block: 17 of 50, 167 of 500. Two
            // materials serve them all, so more blocks need not mean more draw calls.
            Add(i % 3 == 0 ? death : neutral, cube, {column - WIDTH / 2.0f + 0.5f, 0.0f, z});
        }
        blocks = blockCount;
        for (int i = 0; i < 20; ++i) {
            GameObject& o = scene->CreateObject("Splat");
            // Just above the floor's top at -0.5, since surfaces at the same depth would flicker
            // through each other. The rows run from z = 84 to 97.3, ahead of the camera.
            o.GetTransform().SetPosition({(i % 5) - 2.0f, -0.49f, length * 0.5f + i * 0.7f});
            o.GetTransform().SetEulerAngles({90, 0, 0});
            SpriteRenderer& s = o.AddComponent<SpriteRenderer>();
            s.SetSprite(&sprites->Splat(i));
            s.SetSharedMaterial(&splat);
        }
        GameObject& trail = scene->CreateObject("Smoke");
        trail.GetTransform().SetPosition({0, 0, length * 0.5f});
        ParticleSystem& smoke = trail.AddComponent<ParticleSystem>();
        smoke.settings.emissionRate = 60.0f;
        // Nothing here starts the smoke by hand, so it has to play from the scene's start.
        smoke.settings.playOnAwake = true;

        GameObject& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 4; ++i) {
            GameObject& label = scene->CreateObject("Label", &canvas.GetTransform());
            // Labels 60 high set 70 apart do not overlap; nor do the icons, 80 wide and 100 apart.
            label.AddComponent<RectTransform>().Place({0.5f, 1.0f}, {400, 60}, {0, -60.0f - 70.0f * i});
            label.AddComponent<TextLabel>().SetText("Level 12   Score 1234");
            GameObject& icon = scene->CreateObject("Icon", &canvas.GetTransform());
            icon.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {80, 80}, {60.0f + 100.0f * i, 60});
            icon.AddComponent<Image>().SetSprite(&sprites->Get(Icon::SoundOn));
        }
        scene->Start();
        for (int i = 0; i < 10; ++i) scene->RunFrame(1.0f / 60.0f);  // uploads, caches, particle pool
        return true;
    }
};

void BM_DrawFrame(benchmark::State& state) {
    Level level;
    if (!level.Build(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Renderer& renderer = level.display->GetRenderer();
    std::size_t allocations = 0, driver = 0;
    for (auto _ : state) {
        // A scope for each frame keeps the benchmark's own loop out of the count.
        alloc_count::Scope scope;
        level.scene->RunFrame(1.0f / 60.0f);
        // Count() takes in the driver's allocations too, so they are subtracted here and summed
        // apart; otherwise the figure would change with the GL driver.
        allocations += scope.Count() - scope.DriverCount();
        driver += scope.DriverCount();
    }
    state.counters["blocks"] = level.blocks;
    // Read once after the loop and not averaged, unlike the allocation counters.
    state.counters["draw_calls"] = renderer.DrawCallCount();
    state.counters["instances"] = renderer.Stats().instances;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // The GL driver's own (a software driver's transient blocks), apart.
    state.counters["driver_allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(driver), benchmark::Counter::kAvgIterations);
}
// Compare draw_calls between the two runs: equal figures show that the blocks are still drawn
// instanced.
BENCHMARK(BM_DrawFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

BENCHMARK_MAIN();
