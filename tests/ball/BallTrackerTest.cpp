// Ball tracker: completion rising, checkpoints passed in order, the finish reached once, restarts, no
// allocation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ball/BallTracker.h"
#include "level/Checkpoint.h"
#include "level/CheckpointPool.h"
#include "level/LevelFixture.h"
#include "platform/physics/Collider2D.h"
#include "support/AllocationCounter.h"

namespace {

const Section EMPTY{"empty", {}, {}};

/// Records the tracker's three events in the order they come.
class TrackerLog : public EventSubscriber {
public:
    explicit TrackerLog(const CheckpointPool& pool) : m_pool(&pool) {
        progress.reserve(64);
        shutAtPass.reserve(64);
        BallTracker::OnCompletitionProgressUpdated.Subscribe<&TrackerLog::Progress>(this);
        BallTracker::OnCheckpointPassed.Subscribe<&TrackerLog::OnPassed>(this);
        BallTracker::OnLevelCompleted.Subscribe<&TrackerLog::Completed>(this);
    }
    std::vector<float> progress;
    std::vector<int> shutAtPass;  // checkpoints already shut when each pass was announced
    int completed = 0;
    std::size_t Passed() const { return shutAtPass.size(); }

private:
    void Progress(float p) { progress.push_back(p); }
    void OnPassed() {
        int shut = 0;
        for (Checkpoint* c : *m_pool) shut += c->GetCollider()->Enabled() ? 1 : 0;
        shutAtPass.push_back(shut);
    }
    void Completed() { ++completed; }
    const CheckpointPool* m_pool;
};

// e 4, h 10: checkpoints at 4.5, 15.5, 26.5; finish line 37; the ball starts at 2.
struct Tracker : ::testing::Test {
    LevelFixture f{LevelSetting(5, 10, 4, 3)};
    TrackerLog log{f.level.GetCheckpointPool()};
    BallTracker& tracker = *f.level.tracker;

    void BuildThree() { f.Build({&EMPTY, &EMPTY, &EMPTY}); }
    void At(float y) {
        f.MoveBall(y);
        f.Frames(1);
    }
};

}  // namespace

TEST_F(Tracker, BuildingAnnouncesZeroTwiceAndPlacesTheFinishOneSectionPerCheckpoint) {
    BuildThree();
    EXPECT_EQ(log.progress, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(tracker.FinishLineHeight(), 37.0f);
    At(2.0f);
    EXPECT_EQ(log.progress.size(), 2u) << "no progress at the start height";
}

TEST_F(Tracker, CompletionRisesWithTheBallAndKeepsItsHighest) {
    BuildThree();
    At(20.501f);
    ASSERT_EQ(log.progress.size(), 3u);
    EXPECT_NEAR(log.progress.back(), 18.0f / 35.0f, 1e-5f);
    EXPECT_NEAR(tracker.CompletitionPercentage(), 18.0f / 35.0f, 1e-5f);

    At(10.0f);
    At(20.0f);
    At(20.501f);
    EXPECT_EQ(log.progress.size(), 3u) << "falling back, or coming back up to the best, announces nothing";
    EXPECT_NEAR(tracker.CompletitionPercentage(), 18.0f / 35.0f, 1e-5f);

    At(30.0f);
    EXPECT_EQ(log.progress.size(), 4u);
}

TEST_F(Tracker, CheckpointsPassInOrderEachRightAfterItShuts) {
    BuildThree();
    struct Step {
        float height;
        std::size_t passed;  // so far
    };
    const Step steps[] = {
        {4.999f, 0},  // 0.499 above the first: not yet
        {5.002f, 1},  // 0.501 above it
        {3.0f, 1},    // falling back takes nothing back
        {16.1f, 2},  {27.1f, 3}, {30.0f, 3},
    };
    for (const Step& s : steps) {
        At(s.height);
        EXPECT_EQ(log.Passed(), s.passed) << "at " << s.height;
    }
    EXPECT_EQ(log.shutAtPass, (std::vector<int>{1, 2, 3}));

    // Two checkpoints between one frame and the next: both in the same frame, in order.
    f.level.builder->RestartLevel();
    log.shutAtPass.clear();
    At(16.1f);
    EXPECT_EQ(log.shutAtPass, (std::vector<int>{1, 2}));
}

TEST_F(Tracker, BothThresholdsAreInclusiveInTheTrackersOwnArithmetic) {
    BuildThree();
    // Heights whose value less the margin lands exactly on the line: the first checkpoint (4.5), the finish (39).
    auto heights = [](float line) {
        const float on = line + 0.501f;
        EXPECT_EQ(on - 0.501f, line) << "the fixture needs an exact landing";
        EXPECT_LT(std::nextafter(on, 0.0f) - 0.501f, line);
        return std::pair{std::nextafter(on, 0.0f), on};
    };
    const auto [shortOfFirst, onFirst] = heights(4.5f);
    At(shortOfFirst);
    EXPECT_EQ(log.Passed(), 0u) << "just short of the first checkpoint";
    At(onFirst);
    EXPECT_EQ(log.Passed(), 1u) << "on it: passed";

    At(30.0f);  // past the other two checkpoints
    const auto [shortOfFinish, onFinish] = heights(39.0f);
    At(shortOfFinish);
    EXPECT_EQ(log.completed, 0) << "just short of the finish";
    At(onFinish);
    EXPECT_EQ(log.completed, 1) << "on it: finished";
}

TEST_F(Tracker, TheFinishIsReachedOnceTwoAboveTheFinishLine) {
    BuildThree();
    At(39.45f);
    EXPECT_EQ(log.completed, 0);
    const std::size_t announced = log.progress.size();

    At(39.6f);
    EXPECT_EQ(log.completed, 1);
    EXPECT_EQ(log.Passed(), 3u);
    EXPECT_EQ(tracker.CompletitionPercentage(), 1.0f);
    ASSERT_EQ(log.progress.size(), announced + 1);
    EXPECT_GT(log.progress.back(), 1.0f) << "the fraction is not capped; no event carries the completed 1";
    EXPECT_FALSE(tracker.IsTracking());

    At(80.0f);
    At(90.0f);
    EXPECT_EQ(log.completed, 1);
    EXPECT_EQ(log.progress.size(), announced + 1);
}

TEST_F(Tracker, ALevelWithoutSectionsFinishesTwoAboveTheEdge) {
    f.Build({});
    At(6.45f);
    EXPECT_EQ(log.completed, 0);
    At(6.55f);
    EXPECT_EQ(log.completed, 1);
    EXPECT_EQ(log.Passed(), 0u);
}

TEST_F(Tracker, RestartingTheAttemptAsksForEveryCheckpointAgain) {
    At(50.0f);
    EXPECT_TRUE(log.progress.empty()) << "nothing is tracked before the first level";
    EXPECT_EQ(log.completed, 0);

    BuildThree();
    At(50.0f);
    ASSERT_EQ(log.completed, 1);

    f.level.builder->RestartLevel();
    EXPECT_EQ(tracker.CompletitionPercentage(), 0.0f);
    EXPECT_EQ(log.progress.back(), 0.0f);
    EXPECT_EQ(tracker.FinishLineHeight(), 37.0f);
    At(2.0f);
    EXPECT_EQ(log.Passed(), 3u);
    At(5.1f);
    EXPECT_EQ(log.Passed(), 4u);
    At(50.0f);
    EXPECT_EQ(log.completed, 2);
}

TEST_F(Tracker, AStoppedBallPassesNothingUntilItIsBackInPlay) {
    BuildThree();
    At(5.1f);
    ASSERT_EQ(log.Passed(), 1u);
    // Stopped in the frame it reached the next checkpoint and the finish (a death in this step's physics).
    f.ball->SetActive(false);
    At(50.0f);
    EXPECT_EQ(log.Passed(), 1u);
    EXPECT_EQ(log.completed, 0);
    EXPECT_EQ(log.progress.size(), 3u);

    f.ball->SetActive(true);
    f.Frames(1);
    EXPECT_EQ(log.Passed(), 3u);
    EXPECT_EQ(log.completed, 1);
}

TEST_F(Tracker, EachFrameAllocatesNothing) {
    BuildThree();
    At(5.1f);  // the first checkpoint's closing animation is under way
    alloc_count::Scope scope;
    for (float y = 5.2f; y < 15.0f; y += 0.25f) {  // rising within the first section
        f.MoveBall(y);
        tracker.Update();
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_GT(log.progress.size(), 30u);
}
