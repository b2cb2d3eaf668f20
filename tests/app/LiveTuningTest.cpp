// Live tuning: a good change waits for the next level build, a bad one is refused and the old values stay.
#include <gtest/gtest.h>

#include "app/ProgramRun.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/AssetTestFolder.h"
#include "app/GameHost.h"
#include "app/LiveGame.h"
#include "ball/BallTracker.h"
#include "flow/GameManager.h"
#include "level/LevelBuilder.h"
#include "level/LevelGeometry.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Physics2D.h"

namespace {
/// The game on a copy of the shipped data, headless, with the live tuning watching the copy.
struct LiveRig {
    AssetTestFolder folder;
    Engine engine;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<LiveGame> live;

    LiveRig() {
        std::filesystem::copy(ShippedAssetsPath(), Assets(), std::filesystem::copy_options::recursive);
        engine.clock.SetFixedFrameDelta(1.0f / 60.0f);
        host = std::make_unique<GameHost>(
            engine, HostOptions{.dataDir = folder.Path() / "data", .assetsDir = Assets(), .services = false});
        std::string error;
        EXPECT_TRUE(host->Open(error)) << error;
        AssetReport report;
        EXPECT_TRUE(host->LoadAssets(report) && host->LoadSounds(report)) << report.ToString();
        live = std::make_unique<LiveGame>(*host);
        live->GetScene().Start();
        Frames(2);
    }
    std::filesystem::path Assets() const { return folder.Path() / "assets"; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) live->GetScene().RunFrame(1.0f / 60.0f);
    }
    /// Rewrites `file` under the assets with `from` replaced by `to`, and lets the watcher see it settle.
    void Change(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadFileText(Assets() / file);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(Assets() / file, std::ios::binary | std::ios::trunc) << text;
        live->Tuning().Poll();
        live->Tuning().Poll();
    }
    /// The level is won and the player asks for the next one, which is built at once.
    void WinAndGoOn() {
        BallTracker::OnLevelCompleted.Raise();
        Frames(1);
        live->GetGame().manager->NextLevel();
        Frames(1);
    }
    float MountingY() const { return live->GetGame().field.level.builder->MountingPoint().y; }
};
}  // namespace

TEST(LiveTuning, AGoodChangeIsTakenAtTheNextLevelBuild) {
    LiveRig rig;
    const int edges = rig.live->Assets().levels.settings.EdgesHeight();
    const float before = rig.MountingY();
    rig.Change("levels.json", "\"edgesHeight\": " + std::to_string(edges), "\"edgesHeight\": " + std::to_string(edges - 2));
    EXPECT_TRUE(rig.live->Tuning().HasPending());
    EXPECT_TRUE(rig.live->Tuning().Problems().empty()) << rig.live->Tuning().Problems();
    rig.Frames(10);
    EXPECT_FALSE(rig.live->RebuildDue()) << "the level being played keeps its data";
    EXPECT_EQ(rig.MountingY(), before);

    rig.WinAndGoOn();
    ASSERT_TRUE(rig.live->RebuildDue());
    rig.live->Rebuild();
    rig.Frames(1);
    EXPECT_EQ(rig.live->Assets().levels.settings.EdgesHeight(), edges - 2);
    // The level built again from the new data: the empty zone, then whole sections with their checkpoints.
    const int pitch = LevelGeometry(rig.live->Assets().levels.settings).SectionPitch();
    const float built = rig.MountingY() - 0.5f - static_cast<float>(edges - 2);
    EXPECT_EQ(std::fmod(built, static_cast<float>(pitch)), 0.0f) << rig.MountingY();
    EXPECT_FALSE(rig.live->Tuning().HasPending());
}

TEST(LiveTuning, ABrokenChangeIsRefusedWithItsProblemAndTheOldValuesStay) {
    LiveRig rig;
    const float radius = rig.live->Assets().tuning.fireState.explosionRadius;
    rig.Change("tuning.json", "\"explosionRadius\": ", "\"explosionRadius\": \"big\", \"was\": ");
    EXPECT_FALSE(rig.live->Tuning().HasPending());
    const std::string problems = rig.live->Tuning().Problems();
    EXPECT_NE(problems.find("tuning.json: /fireState/explosionRadius: "), std::string::npos) << problems;

    rig.WinAndGoOn();
    EXPECT_FALSE(rig.live->RebuildDue());
    EXPECT_EQ(rig.live->Assets().tuning.fireState.explosionRadius, radius);

    // Mended, the change waits for the next build and the problem is gone from the screen.
    rig.Change("tuning.json", "\"explosionRadius\": \"big\", \"was\": ", "\"explosionRadius\": ");
    EXPECT_TRUE(rig.live->Tuning().HasPending());
    EXPECT_TRUE(rig.live->Tuning().Problems().empty()) << rig.live->Tuning().Problems();
}

TEST(LiveTuning, SoundRecipesAreReplacedAtOnceWhenGoodAndKeptWhenBad) {
    LiveRig rig;
    const AudioClip* before = rig.host->GetAudio().FindClip("win");
    ASSERT_NE(before, nullptr);
    const std::string recipe = ReadFileText(rig.Assets() / "sounds" / "win.json");
    rig.Change("sounds/win.json", recipe, "{ broken");
    EXPECT_NE(rig.live->Tuning().Problems().find("win.json"), std::string::npos) << rig.live->Tuning().Problems();
    EXPECT_EQ(rig.host->GetAudio().FindClip("win"), before);

    rig.Change("sounds/win.json", "{ broken", recipe + " ");
    EXPECT_TRUE(rig.live->Tuning().Problems().empty()) << rig.live->Tuning().Problems();
    EXPECT_NE(rig.host->GetAudio().FindClip("win"), before) << "a new clip, in use at once";
    EXPECT_FALSE(rig.live->Tuning().HasPending()) << "sounds do not wait for a level build";
}
