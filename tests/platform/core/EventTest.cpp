// Events: order, re-subscription, the raise snapshot, and no allocation.
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "support/AllocationCounter.h"

namespace {
// Each handler pushes id * 100 + v into a shared log, so one integer tells which listener ran and
// which raise it heard: 205 is listener 2 hearing 5. The tests subscribe listeners by address,
// raise, and compare the log with the expected order. Listeners must therefore stay at the same
// address while they are subscribed.
struct LoggingListener : EventSubscriber {
    std::vector<int>* log;
    int id;
    Event<int>* event = nullptr;
    LoggingListener* victim = nullptr;
    void OnValue(int v) { log->push_back(id * 100 + v); }
    void UnsubscribeVictim(int v) {
        log->push_back(id * 100 + v);
        event->Unsubscribe<&LoggingListener::OnValue>(victim);
    }
};

int g_free = 0;
void FreeHandler(int v) { g_free += v; }

TEST(Event, RaisesInSubscriptionOrderAndResubscribeMovesToTheEnd) {
    std::vector<int> log;
    Event<int> e;
    LoggingListener a{{}, &log, 1}, b{{}, &log, 2};
    e.Raise(0);  // no subscribers: nothing happens
    e.Subscribe<&LoggingListener::OnValue>(&a);
    e.Subscribe<&LoggingListener::OnValue>(&b);
    // The list goes from a, b to b, a, so raising 5 logs 205 before 105. The count stays 2 because
    // a is moved, not added a second time.
    e.Resubscribe<&LoggingListener::OnValue>(&a);
    e.Raise(5);
    EXPECT_EQ(log, (std::vector<int>{205, 105}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, ARaiseWalksTheListAsItStoodWhenItBegan) {
    std::vector<int> log;
    Event<int> e;
    LoggingListener killer{{}, &log, 1, &e}, victim{{}, &log, 2};
    killer.victim = &victim;
    e.Subscribe<&LoggingListener::UnsubscribeVictim>(&killer);
    e.Subscribe<&LoggingListener::OnValue>(&victim);
    e.Raise(1);  // the victim still hears this raise
    e.Raise(2);  // but not the next
    EXPECT_EQ(log, (std::vector<int>{101, 201, 102}));
}

TEST(Event, FreeFunctionHandlersAndUnsubscribingWhatIsAbsent) {
    Event<int> e;
    // The total is global and would carry over from an earlier run of this test in the same
    // process.
    g_free = 0;
    e.Unsubscribe<&FreeHandler>();
    e.Subscribe<&FreeHandler>();
    e.Raise(3);
    e.Unsubscribe<&FreeHandler>();
    e.Raise(3);
    EXPECT_EQ(g_free, 3);
}

TEST(Event, RaisingAllocatesNothing) {
    std::vector<int> log;
    // The two raises push 8 * 2 = 16 entries. Without the reserve the log's own growth would be
    // counted as an allocation.
    log.reserve(64);
    Event<int> e;
    std::vector<LoggingListener> listeners;
    for (int i = 0; i < 8; ++i) listeners.push_back(LoggingListener{{}, &log, i});
    // Subscribing waits until the vector is full, because push_back may move the listeners and
    // leave subscribed pointers dangling.
    for (auto& l : listeners) e.Subscribe<&LoggingListener::OnValue>(&l);
    alloc_count::Scope scope;
    e.Raise(1);
    e.Raise(2);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(log.size(), 16u);
}
}  // namespace
