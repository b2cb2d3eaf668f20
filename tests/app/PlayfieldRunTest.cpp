// A whole headless run on a small level: the shipped tuning, a replayed drag
// up the screen, and the ball carried through both checkpoints to the finish.
#include <gtest/gtest.h>

#include <sstream>

#include "AssetTestFolder.h"
#include "app/GameLook.h"
#include "app/Playfield.h"
#include "app/assets/GameAssets.h"
#include "ball/Ball.h"
#include "ball/BallTracker.h"
#include "ball/IBallAutomaton.h"
#include "ball/IFireStateQuery.h"
#include "control/GameController.h"
#include "control/GravityController.h"
#include "control/InputManager.h"
#include "level/Checkpoint.h"
#include "level/CheckpointPool.h"
#include "level/LevelBuilder.h"
#include "platform/input/ReplayTouchSource.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {
/// Hears what happens to the ball, in order.
class JournalAutomaton : public IBallAutomaton, public IFireStateQuery {
public:
    std::vector<std::string> heard;
    JournalAutomaton() { heard.reserve(64); }
    void CheckpointPassed() override { heard.push_back("checkpoint"); }
    void LevelCompleted() override { heard.push_back("finish"); }
    void CollideWithNeutralBlock(GameObject&) override { heard.push_back("neutral"); }
    void CollideWithDeathBlock(GameObject&) override { heard.push_back("death"); }
    void Restore() override { heard.push_back("restore"); }
    bool IsInFireState() const override { return false; }
};

/// A drag straight up from the lower middle of a 540 x 960 screen, then held.
std::string UpwardDrag() {
    std::ostringstream text;
    text << "screen 540 960\n1 began 270 200\n";
    for (int frame = 2; frame <= 20; ++frame) text << frame << " moved 270 " << 200 + (frame - 1) * 15 << "\n";
    return text.str();
}

struct PlayfieldRun : ::testing::Test {
    // Declared so that the scene goes before the services it uses.
    TestEngine t;
    Physics2D physics{t.engine};
    TouchInput touches;
    ReplayTouchSource replay;
    GameAssets assets;
    std::unique_ptr<GameLook> look;
    std::unique_ptr<Scene> scene;
    Playfield field;
    JournalAutomaton automaton;
    std::vector<float> completion;
    std::vector<const Checkpoint*> passedOrder;

    static inline PlayfieldRun* s_current = nullptr;
    static void OnProgress(float p) { s_current->completion.push_back(p); }

    // Side columns only: the ball's way up the middle (column 5, x = 0) is open.
    Section walls{"walls", {{0, 2}, {1, 2}, {9, 2}, {10, 2}, {0, 8}, {10, 8}}, {}};
    Section deadlySides{"deadly-sides", {{2, 5}, {8, 5}}, {{0, 4}, {10, 4}, {0, 10}, {10, 10}}};

    void SetUp() override {
        s_current = this;
        completion.reserve(4096);  // the journal itself must not allocate in steady play
        AssetReport report;
        ASSERT_TRUE(LoadGameAssets(ShippedAssetsPath(), assets, report)) << report.ToString();
        std::string error;
        ASSERT_TRUE(replay.Parse(UpwardDrag(), "drag.replay", error)) << error;
        replay.ApplyScreen(t.engine.screen);
        touches.SetSource(&replay);
        t.engine.Register<TouchInput>(&touches);
        scene = std::make_unique<Scene>(t.engine);
        scene->AddSystem(touches);
        scene->AddSystem(physics);
        look = std::make_unique<GameLook>(assets);
        scene->BeginBuild();  // the automaton is wired before the ball wakes
        field = AssemblePlayfield(*scene, assets, *look);
        field.ball->SetBallAutomaton(&automaton);
        field.gravity->SetBallAutomaton(&automaton);
        scene->EndBuild();
        BallTracker::OnCompletitionProgressUpdated.Subscribe<&PlayfieldRun::OnProgress>();
        scene->Start();
    }
    void TearDown() override {
        BallTracker::OnCompletitionProgressUpdated.Unsubscribe<&PlayfieldRun::OnProgress>();
        scene.reset();
        s_current = nullptr;
    }
    /// What a level start does: ball at the start, level built, steering on.
    void StartLevel(const std::vector<const Section*>& sections) {
        field.ball->ResetBall();
        field.level.builder->BuildLevel(sections);
        field.gameController->Restart();
        field.gameController->Enable();
    }
};

TEST_F(PlayfieldRun, ADragUpCarriesTheBallThroughTheCheckpointsInOrderToTheFinish) {
    StartLevel({&walls, &deadlySides});
    automaton.heard.clear();
    completion.clear();
    std::vector<Checkpoint*> checkpoints(field.level.GetCheckpointPool().begin(),
                                         field.level.GetCheckpointPool().end());
    ASSERT_EQ(checkpoints.size(), 2u);

    int frames = 0;
    for (; frames < 1200 && (automaton.heard.empty() || automaton.heard.back() != "finish"); ++frames) {
        scene->RunFrame(TestEngine::kFrame);
    }
    ASSERT_FALSE(automaton.heard.empty());
    EXPECT_EQ(automaton.heard, (std::vector<std::string>{"checkpoint", "checkpoint", "finish"}))
        << "after " << frames << " frames";
    // The ball rose: the completion climbed from nothing and never fell back.
    ASSERT_GE(completion.size(), 10u);
    for (std::size_t i = 1; i < completion.size(); ++i) EXPECT_GT(completion[i], completion[i - 1]);
    EXPECT_GT(completion.back(), 0.9f);
    EXPECT_FLOAT_EQ(field.level.tracker->CompletitionPercentage(), 1.0f);
    // A steady drag up the screen: a few seconds of play, not a crawl and not a jump.
    EXPECT_GT(frames, 60);
    EXPECT_LT(frames, 900);
    EXPECT_TRUE(t.errors.empty()) << t.errors.front();
}

TEST_F(PlayfieldRun, SteadyPlayAllocatesNothingPerFrame) {
    StartLevel({&walls, &deadlySides});
    for (int i = 0; i < 40; ++i) scene->RunFrame(TestEngine::kFrame);  // the drag is over; the ball is climbing
    alloc_count::Scope scope;
    for (int i = 0; i < 30; ++i) scene->RunFrame(TestEngine::kFrame);
    EXPECT_EQ(scope.Count(), 0u);
}
}  // namespace
