// A whole headless run on a small level: the shipped tuning, a replayed drag
// up the screen, and the ball carried through both checkpoints to the finish.
#include <gtest/gtest.h>

#include <sstream>

#include "ball/BallTracker.h"
#include "ball/IBallAutomaton.h"
#include "control/IFireStateQuery.h"
#include "level/Checkpoint.h"
#include "level/CheckpointPool.h"
#include "support/AllocationCounter.h"
#include "support/PlayfieldRig.h"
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
    TestEngine t;
    PlayfieldRig rig{t.engine};
    Playfield& field = rig.field;
    JournalAutomaton automaton;
    std::vector<float> completion;

    static inline PlayfieldRun* s_current = nullptr;
    static void OnProgress(float p) { s_current->completion.push_back(p); }

    // Side columns only: the ball's way up the middle (column 5, x = 0) is open.
    Section walls{"walls", {{0, 2}, {1, 2}, {9, 2}, {10, 2}, {0, 8}, {10, 8}}, {}};
    Section deadlySides{"deadly-sides", {{2, 5}, {8, 5}}, {{0, 4}, {10, 4}, {0, 10}, {10, 10}}};

    void SetUp() override {
        s_current = this;
        completion.reserve(4096);  // the journal itself must not allocate in steady play
        std::string error;
        ASSERT_TRUE(rig.Open(UpwardDrag(), automaton, error)) << error;
        BallTracker::OnCompletitionProgressUpdated.Subscribe<&PlayfieldRun::OnProgress>();
        rig.scene->Start();
    }
    void TearDown() override {
        BallTracker::OnCompletitionProgressUpdated.Unsubscribe<&PlayfieldRun::OnProgress>();
        rig.DropScene();
        s_current = nullptr;
    }
    void StartLevel(const std::vector<const Section*>& sections) { rig.StartLevel(sections); }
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
        rig.scene->RunFrame(TestEngine::kFrame);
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
    for (int i = 0; i < 40; ++i) rig.scene->RunFrame(TestEngine::kFrame);  // the drag is over; the ball is climbing
    alloc_count::Scope scope;
    for (int i = 0; i < 30; ++i) rig.scene->RunFrame(TestEngine::kFrame);
    EXPECT_EQ(scope.Count(), 0u);
}
}  // namespace
