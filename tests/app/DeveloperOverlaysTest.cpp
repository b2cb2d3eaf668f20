// The developer overlays: shown from the start with --dev, hidden otherwise, F2 toggles them.
#include <gtest/gtest.h>

#include "app/AssetTestFolder.h"
#include "app/GameAssembly.h"
#include "app/GameLook.h"
#include "app/assets/GameAssets.h"
#include "devtools/DebugLabel.h"
#include "devtools/DeveloperOverlaySwitch.h"
#include "devtools/FPSDisplay.h"
#include "platform/core/Scene.h"
#include "platform/input/Keyboard.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Physics2D.h"
#include "support/RepositoryAssets.h"
#include "support/TestEngine.h"

TEST(DeveloperOverlays, DevShowsThemAndF2TogglesThem) {
    for (const bool dev : {true, false}) {
        AssetTestFolder dataDir;
        TestEngine t;
        t.engine.paths.SetPersistentDataPath(dataDir.Path());
        Physics2D physics{t.engine};
        TouchInput touches;
        Keyboard keys;
        t.engine.Register<TouchInput>(&touches);
        t.engine.Register<Keyboard>(&keys);
        GameAssets assets;
        AssetReport report;
        ASSERT_TRUE(LoadGameAssets(RepositoryAssets(), assets, report)) << report.ToString();
        assets.levels.database.SetRandom(t.engine.random);
        GameLook look(assets);
        auto scene = std::make_unique<Scene>(t.engine);
        scene->AddSystem(touches);
        scene->AddSystem(physics);
        Game game = AssembleGame(*scene, assets, look, GameOptions{.serviceStartUp = false, .developerOverlays = dev});
        scene->Start();
        ASSERT_NE(game.overlays, nullptr);
        auto shown = [&] {
            const bool fps = scene->Find("FPSDisplay")->GetComponent<FPSDisplay>()->Enabled();
            const bool label = scene->Find("DebugLabel")->GetComponent<DebugLabel>()->Enabled();
            EXPECT_EQ(fps, label) << "they go on and off together";
            return fps;
        };
        EXPECT_EQ(shown(), dev);
        for (const bool expected : {!dev, dev}) {
            keys.BeginFrame();
            keys.Press(Key::F2);
            scene->RunFrame(TestEngine::kFrame);
            keys.Release(Key::F2);
            EXPECT_EQ(shown(), expected) << (dev ? "--dev" : "no --dev");
        }
        scene.reset();
    }
}
