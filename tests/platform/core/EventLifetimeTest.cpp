// Events and the lifetime of their subscribers: nothing that is gone is ever
// called, whichever of event and subscriber goes first, whatever the
// subscriber forgot to unsubscribe.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/TestEngine.h"

namespace {
// Stands for a class-wide event: it outlives every scene of the test.
Event<int> g_classWide;

/// Subscribes when it wakes and never unsubscribes: the careless subscriber.
class Listener : public Component {
public:
    explicit Listener(int* heard) : m_heard(heard) {}
    void Awake() override { g_classWide.Subscribe<&Listener::Hear>(this); }
    void Hear(int v) { *m_heard += v; }

private:
    int* m_heard;
};

/// Owns an instance event that others subscribe to.
class Source : public Component {
public:
    Event<int> OnValue;
};

class Follower : public Component {
public:
    void Hear(int) { ++heard; }
    int heard = 0;
};

struct EventLifetime : ::testing::Test {
    void TearDown() override { EXPECT_EQ(g_classWide.Count(), 0u) << "a handler outlived its test"; }
};

TEST_F(EventLifetime, ADestroyedComponentIsLeftOnNoEvent) {
    // Each way a component goes: with its scene, destroyed during play, or
    // woken and destroyed within the same frame.
    struct Case {
        const char* name;
        void (*end)(TestEngine& t, GameObject& object);
    };
    const Case cases[] = {
        {"the scene is torn down", [](TestEngine&, GameObject&) {}},
        {"its object is destroyed during play",
         [](TestEngine& t, GameObject& object) {
             t.scene.Destroy(object);
             t.Frames(1);
         }},
        {"a parent object is destroyed",
         [](TestEngine& t, GameObject& object) {
             t.scene.Destroy(object.GetTransform().Parent()->GetGameObject());
             t.Frames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int heard = 0;
        {
            auto t = std::make_unique<TestEngine>();
            GameObject& parent = t->scene.CreateObject("Parent");
            GameObject& object = t->scene.CreateObject("Listener", &parent.GetTransform());
            object.AddComponent<Listener>(&heard);
            t->scene.Start();
            g_classWide.Raise(1);
            ASSERT_EQ(heard, 1);
            c.end(*t, object);
        }
        EXPECT_EQ(g_classWide.Count(), 0u);
        g_classWide.Raise(10);  // under ASan a stale handler would read freed memory here
        EXPECT_EQ(heard, 1);
    }
}

TEST_F(EventLifetime, AnInstanceEventMayGoBeforeOrAfterItsSubscribers) {
    for (const bool sourceFirst : {true, false}) {
        SCOPED_TRACE(sourceFirst ? "the event's object goes first" : "the subscriber goes first");
        TestEngine t;
        GameObject& sourceObject = t.scene.CreateObject("Source");
        Source& source = sourceObject.AddComponent<Source>();
        GameObject& followerObject = t.scene.CreateObject("Follower");
        Follower& follower = followerObject.AddComponent<Follower>();
        source.OnValue.Subscribe<&Follower::Hear>(&follower);
        source.OnValue.Subscribe<&Follower::Hear>(&follower);
        t.scene.Start();
        ASSERT_EQ(follower.SubscriptionCount(), 2u);

        if (sourceFirst) {
            t.scene.Destroy(sourceObject);
            t.Frames(1);
            EXPECT_EQ(follower.SubscriptionCount(), 0u) << "the subscriber forgets the freed event";
        } else {
            t.scene.Destroy(followerObject);
            t.Frames(1);
            EXPECT_EQ(source.OnValue.Count(), 0u);
            source.OnValue.Raise(1);
        }
    }  // the scene frees the rest: nothing touches what is already gone
}

TEST_F(EventLifetime, TheBookkeepingFollowsEveryWayOfLeaving) {
    struct Plain : EventSubscriber {
        int heard = 0;
        void Hear(int) { ++heard; }
        void Other(int) { ++heard; }
    };
    Event<int> local;
    Plain a;
    g_classWide.Subscribe<&Plain::Hear>(&a);
    g_classWide.Subscribe<&Plain::Other>(&a);
    local.Subscribe<&Plain::Hear>(&a);
    EXPECT_EQ(a.SubscriptionCount(), 3u);

    g_classWide.Unsubscribe<&Plain::Other>(&a);
    g_classWide.Unsubscribe<&Plain::Other>(&a);  // absent: changes nothing
    EXPECT_EQ(a.SubscriptionCount(), 2u);

    const Plain copy = a;  // bound to another address: on no event
    EXPECT_EQ(copy.SubscriptionCount(), 0u);
    g_classWide.Raise(0);
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(g_classWide.Count(), 1u);

    local.Clear();
    EXPECT_EQ(a.SubscriptionCount(), 1u);
    a.LeaveAllEvents();
    EXPECT_EQ(a.SubscriptionCount(), 0u);
    EXPECT_EQ(g_classWide.Count(), 0u);
}
}  // namespace
