// Routine queue: batches one after another on a channel, channels side by
// side, pooled queues, missing routines, channel numbers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/CoroutineEnqueuer.h"
#include "foundation/QueueID.h"
#include "support/TestEngine.h"

namespace {

// Checks how batches of routines are run on numbered channels. Job is a coroutine that writes its
// start and end frames to the fixture's journal, so a test enqueues jobs, advances the engine and
// compares the whole timeline. Batches on one channel take turns, routines within a batch run
// together, and separate channels do not wait for each other. When a channel has finished its last
// batch it closes, and its queue object is kept idle for the next channel that opens.
struct QueueTest : ::testing::Test {
    TestEngine t;
    CoroutineEnqueuer& enqueuer = t.scene.CreateObject("enqueuer").AddComponent<CoroutineEnqueuer>();
    std::vector<std::string> journal;

    QueueTest() { t.scene.Start(); }

    /// A job that notes its start and end frames and lasts `frames` frames.
    Routine Job(std::string name, int frames) {
        // Runs when the routine is started, not when Job is called, so refused jobs write nothing.
        // The name is taken by value to keep it alive in the coroutine across its waits.
        journal.push_back("start " + name + " @" + std::to_string(t.engine.clock.FrameCount()));
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        journal.push_back("end " + name + " @" + std::to_string(t.engine.clock.FrameCount()));
    }
};

TEST_F(QueueTest, ABatchStartsWhenThePreviousOneHasFinishedThenTheChannelCloses) {
    enqueuer.Enqueue(7, Job("a", 2));
    enqueuer.Enqueue(7, Job("b", 1), Job("c", 3));
    const CoroutineQueue* queue = enqueuer.Channel(7);
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->ID, 7);
    EXPECT_TRUE(queue->Dequeuing());
    // Job a has already been started, and b and c count as one batch.
    EXPECT_EQ(queue->WaitingBatches(), 1u);

    t.Frames(10);
    // a ends on frame 2; the queue sees it on its next step and starts b and c together.
    EXPECT_EQ(journal, (std::vector<std::string>{"start a @0", "end a @2", "start b @3", "start c @3",
                                                 "end b @4", "end c @6"}));
    EXPECT_EQ(enqueuer.Channel(7), nullptr);
    EXPECT_EQ(enqueuer.OpenChannels(), 0u);
    EXPECT_EQ(enqueuer.IdleQueues(), 1u);
    // The old pointer can still be read because the closed channel's queue is pooled, not
    // destroyed.
    EXPECT_FALSE(queue->Dequeuing());

    // Reopened with the pooled queue.
    enqueuer.Enqueue(3, Job("d", 1));
    EXPECT_EQ(enqueuer.Channel(3), queue);
    EXPECT_EQ(enqueuer.IdleQueues(), 0u);
}

TEST_F(QueueTest, ChannelsRunSideBySide) {
    enqueuer.Enqueue(1, Job("a", 3));
    enqueuer.Enqueue(2, Job("b", 2));
    enqueuer.Enqueue(1, Job("c", 1));
    EXPECT_NE(enqueuer.Channel(1), enqueuer.Channel(2));
    t.Frames(8);
    EXPECT_EQ(journal, (std::vector<std::string>{"start a @0", "start b @0", "end b @2", "end a @3",
                                                 "start c @4", "end c @5"}));
    EXPECT_EQ(enqueuer.IdleQueues(), 2u);
}

TEST_F(QueueTest, AMissingRoutineQueuesNothingButLeavesTheNewChannelOpen) {
    EXPECT_THROW(enqueuer.Enqueue(9, Routine{}), std::invalid_argument);
    // One missing routine refuses the whole batch, including the valid jobs on either side of it.
    EXPECT_THROW(enqueuer.Enqueue(9, Job("a", 1), Routine{}, Job("b", 1)), std::invalid_argument);
    const CoroutineQueue* queue = enqueuer.Channel(9);
    ASSERT_NE(queue, nullptr);  // opened before the check, idle
    EXPECT_FALSE(queue->Dequeuing());
    EXPECT_EQ(queue->WaitingBatches(), 0u);
    t.Frames(3);
    EXPECT_TRUE(journal.empty());

    enqueuer.Enqueue(9, Job("c", 1));
    t.Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"start c @3", "end c @4"}));
    EXPECT_EQ(enqueuer.Channel(9), nullptr);
}

TEST_F(QueueTest, ASwitchedOffChannelGoesOnWithItsWaitingBatchesAtTheNextEnqueue) {
    enqueuer.Enqueue(4, Job("a", 5));
    enqueuer.Enqueue(4, Job("b", 1));
    t.Frames(1);
    enqueuer.GetGameObject().SetActive(false);  // ends every routine on the enqueuer
    enqueuer.GetGameObject().SetActive(true);
    t.Frames(3);
    EXPECT_EQ(journal, std::vector<std::string>{"start a @0"});

    // This restarts the channel: b, still waiting, starts on frame 4 and ends on 5, then c starts
    // on 6. Job a was cut off and is not resumed.
    enqueuer.Enqueue(4, Job("c", 1));
    t.Frames(4);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"start a @0", "start b @4", "end b @5", "start c @6", "end c @7"}));
    EXPECT_EQ(enqueuer.Channel(4), nullptr);
}

TEST(QueueID, NumbersAreHandedOutOnFirstReadInOrder) {
    // The counter is shared, so it is reset to make the numbers below independent of earlier
    // tests.
    CoroutineEnqueuer::ResetIDsForTests();
    QueueID x, y;
    EXPECT_EQ(x.ID(), 0);
    EXPECT_EQ(y.ID(), 1);
    EXPECT_EQ(x.ID(), 0);
    EXPECT_EQ(CoroutineEnqueuer::GetID(), 2);
}

}  // namespace
