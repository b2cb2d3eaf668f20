// The developer overlays: shown from the start with --dev, hidden otherwise, F2 toggles them.
#include <gtest/gtest.h>

#include "app/AssetTestFolder.h"
#include "app/GameHost.h"
#include "devtools/DebugLabel.h"
#include "devtools/DeveloperOverlaySwitch.h"
#include "devtools/FPSDisplay.h"
#include "platform/core/Scene.h"
#include "platform/input/Keyboard.h"
#include "platform/desktop/Display.h"
#include "support/RepositoryAssets.h"
#include "support/TestEngine.h"

// Opens the whole game host twice, with the developer overlays option on and then off, and reads
// whether the two overlay components are enabled. The host has to be taken through Open,
// LoadAssets and Assemble, and the scene started, before the overlays are looked up by object
// name. Each F2 press is followed by one frame, and the state is read after it.
TEST(DeveloperOverlays, DevShowsThemAndF2TogglesThem) {
    for (const bool dev : {true, false}) {
        AssetTestFolder dataDir;
        TestEngine t;
        GameHost host(t.engine, HostOptions{.dataDir = dataDir.Path(),
                                            .assetsDir = RepositoryAssets(),
                                            .services = false,
                                            .developerOverlays = dev});
        std::string error;
        ASSERT_TRUE(host.Open(error)) << error;
        AssetReport report;
        ASSERT_TRUE(host.LoadAssets(report)) << report.ToString();
        Game& game = host.Assemble();
        Scene* scene = &host.GetScene();
        Keyboard& keys = host.GetDisplay().GetKeyboard();
        scene->Start();
        ASSERT_NE(game.overlays, nullptr);
        auto shown = [&] {
            const bool fps = scene->Find("FPSDisplay")->GetComponent<FPSDisplay>()->Enabled();
            const bool label = scene->Find("DebugLabel")->GetComponent<DebugLabel>()->Enabled();
            EXPECT_EQ(fps, label) << "they go on and off together";
            return fps;
        };
        EXPECT_EQ(shown(), dev);
        // With dev true the presses must give false, then true; with dev false, true, then false.
        // The second press proves a toggle, not a one-way switch.
        for (const bool expected : {!dev, dev}) {
            keys.BeginFrame();
            keys.Press(Key::F2);
            scene->RunFrame(TestEngine::kFrame);
            // Let go here so the next pass makes a new press, not a held key.
            keys.Release(Key::F2);
            EXPECT_EQ(shown(), expected) << (dev ? "--dev" : "no --dev");
        }
    }
}
