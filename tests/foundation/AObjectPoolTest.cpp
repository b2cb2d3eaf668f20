// Object pool: reuse order, growth, warnings on bad returns, the two switches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/AObjectPool.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {

// A pooled object that notes what the pool told it, and whether its object
// was already active when it was handed out.
class Crate : public Component, public IPoolable {
public:
    void Pooled() override {
        ++pooled;
        activeWhenPooled = GetGameObject().ActiveSelf();
        positionWhenPooled = GetTransform().Position();
        if (order) order->push_back("pooled " + GetGameObject().Name());
    }
    void Returned() override {
        ++returned;
        activeWhenReturned = GetGameObject().ActiveSelf();
        if (order) order->push_back("returned " + GetGameObject().Name());
    }
    int pooled = 0;
    int returned = 0;
    bool activeWhenPooled = false;
    bool activeWhenReturned = false;
    glm::vec3 positionWhenPooled{0.0f};
    std::vector<std::string>* order = nullptr;
};

class CratePool : public AObjectPool<Crate> {
public:
    using AObjectPool::AObjectPool;
};

// A running scene, a template that names its clones crate0, crate1, ..., and
// two pools cloning it.
struct PoolWorld {
    TestEngine t;
    int clones = 0;
    Prefab<Crate> prefab{t.scene, "Crate", [this](GameObject& o) -> Crate& {
                             o.SetName("crate" + std::to_string(clones++));
                             return o.AddComponent<Crate>();
                         }};
    CratePool pool{t.engine.log, &prefab};
    CratePool other{t.engine.log, &prefab};

    PoolWorld() { t.scene.Start(); }

    std::vector<Crate*> Handed() const { return {pool.begin(), pool.end()}; }
    void ExpectCounts(std::size_t pooled, std::size_t poolable) const {
        EXPECT_EQ(pool.PooledCount(), pooled);
        EXPECT_EQ(pool.PoolableCount(), poolable);
        EXPECT_EQ(pool.Count(), pooled + poolable);
    }
};
struct PoolTest : ::testing::Test, PoolWorld {};

TEST_F(PoolTest, ClonesOnlyWhenNothingWaitsAndReusesFirstInFirstOut) {
    Crate* a = pool.Get();
    Crate* b = pool.Get();
    Crate* c = pool.Get();
    EXPECT_EQ(clones, 3);
    ExpectCounts(3, 0);
    EXPECT_EQ(Handed(), (std::vector<Crate*>{a, b, c}));

    pool.Return(c);
    pool.Return(a);
    ExpectCounts(1, 2);
    EXPECT_EQ(Handed(), (std::vector<Crate*>{b}));
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_FALSE(c->GetGameObject().ActiveSelf());

    // Reuse in the order of return, back on, and told so.
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    EXPECT_TRUE(a->activeWhenPooled);
    EXPECT_EQ(a->pooled, 2);
    EXPECT_EQ(a->returned, 1);
    EXPECT_EQ(clones, 3);

    // The queue is empty again: the fourth at once is a new clone.
    Crate* d = pool.Get();
    EXPECT_EQ(clones, 4);
    EXPECT_NE(d, a);
    ExpectCounts(4, 0);
    EXPECT_EQ(Handed(), (std::vector<Crate*>{b, c, a, d}));
}

TEST_F(PoolTest, CountIsTheLargestNumberEverHandedOutAtOnce) {
    // Two level builds of different sizes, torn down between them.
    std::vector<Crate*> level;
    for (int i = 0; i < 5; ++i) level.push_back(pool.Get());
    pool.ReturnAllPooled();
    level.clear();
    for (int i = 0; i < 3; ++i) level.push_back(pool.Get());
    pool.ReturnAllPooled();
    for (int i = 0; i < 5; ++i) level.push_back(pool.Get());
    EXPECT_EQ(clones, 5);
    EXPECT_EQ(pool.Count(), 5u);
    ExpectCounts(5, 0);
}

TEST_F(PoolTest, ReturnAllPooledTakesBackInHandOutOrderAndReusesTheFirstReturned) {
    std::vector<std::string> order;
    Crate* a = pool.Get();
    Crate* b = pool.Get();
    Crate* c = pool.Get();
    pool.Return(b);
    b = pool.Get();  // now handed out last
    for (Crate* x : {a, b, c}) x->order = &order;

    pool.ReturnAllPooled();
    EXPECT_EQ(order, (std::vector<std::string>{"returned crate0", "returned crate2", "returned crate1"}));
    ExpectCounts(0, 3);
    for (Crate* x : {a, b, c}) EXPECT_FALSE(x->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.Get(), a);

    // Nothing handed out: nothing happens.
    pool.ReturnAllPooled();
    pool.ReturnAllPooled();
    EXPECT_EQ(a->returned, 2);
    ExpectCounts(0, 3);
}

TEST_F(PoolTest, SwitchesChooseTheActiveStateOnHandOutAndReturn) {
    pool.SetEnablePooledObjects(false);
    pool.SetDisablePoolableObjects(false);
    Crate* a = pool.Get();
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_FALSE(a->activeWhenPooled);
    EXPECT_EQ(a->pooled, 1);
    pool.Return(a);
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    EXPECT_FALSE(a->activeWhenReturned);  // switched after Returned ran
    EXPECT_EQ(a->returned, 1);
}

TEST_F(PoolTest, PositionedGetPlacesTheObjectAfterPooled) {
    prefab.position = {1.0f, 2.0f, 3.0f};
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    Crate* a = pool.Get({5.0f, 0.0f, -1.0f}, turn);
    EXPECT_EQ(a->positionWhenPooled, glm::vec3(1.0f, 2.0f, 3.0f));  // a clone starts where the template is
    EXPECT_EQ(a->GetTransform().Position(), glm::vec3(5.0f, 0.0f, -1.0f));
    EXPECT_NEAR(glm::dot(a->GetTransform().Rotation(), turn), 1.0f, 1e-5f);
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
}

// Every rejected return logs one warning and changes nothing: the object, if
// still there, keeps its state, and both pools keep their counts.
TEST(PoolReturn, RejectedReturnsWarnAndChangeNothing) {
    const std::string invalid = "Returned object references must be valid.";
    const std::string foreign = "Returned object wasn't generated by this pool.";
    struct Case {
        const char* name;
        std::function<Crate*(PoolWorld&)> make;  // the object to return
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"null", [](PoolWorld&) { return static_cast<Crate*>(nullptr); }, invalid},
        {"returned twice",
         [](PoolWorld& w) {
             Crate* x = w.pool.Get();
             w.pool.Return(x);
             return x;
         },
         foreign},
        {"handed out by another pool", [](PoolWorld& w) { return w.other.Get(); }, foreign},
        {"destroyed and freed",
         [](PoolWorld& w) {
             Crate* x = w.pool.Get();
             w.t.scene.Destroy(x->GetGameObject());
             w.t.Frames(1);  // the scene frees it at the end of the frame
             return x;
         },
         invalid},
        {"destroyed this frame",
         [](PoolWorld& w) {
             Crate* x = w.pool.Get();
             w.t.scene.Destroy(x->GetGameObject());
             return x;
         },
         invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolWorld w;
        Crate* kept = w.pool.Get();  // a bystander that must stay handed out
        Crate* x = c.make(w);
        const bool inspectable = x && c.warning == foreign;  // still there to look at
        const bool wasActive = inspectable && x->GetGameObject().ActiveSelf();
        const int returned = inspectable ? x->returned : 0;
        const std::size_t otherPooled = w.other.PooledCount();
        const std::size_t pooled = w.pool.PooledCount(), poolable = w.pool.PoolableCount();

        w.pool.Return(x);
        EXPECT_EQ(w.t.warnings, std::vector<std::string>{c.warning});
        EXPECT_EQ(kept->returned, 0);
        EXPECT_TRUE(kept->GetGameObject().ActiveSelf());
        EXPECT_EQ(w.other.PooledCount(), otherPooled);
        EXPECT_EQ(w.pool.PoolableCount(), poolable);
        if (inspectable) {
            EXPECT_EQ(x->GetGameObject().ActiveSelf(), wasActive);
            EXPECT_EQ(x->returned, returned);
            EXPECT_EQ(w.pool.PooledCount(), pooled);
        }
    }
}

// An object destroyed behind the pool's back is forgotten, never handed out again.
TEST_F(PoolTest, DestroyedObjectsAreDroppedNotReused) {
    Crate* a = pool.Get();
    Crate* b = pool.Get();
    t.scene.Destroy(a->GetGameObject());
    t.Frames(1);
    EXPECT_EQ(Handed(), std::vector<Crate*>{b});

    pool.ReturnAllPooled();
    ExpectCounts(0, 1);
    EXPECT_EQ(pool.Get(), b);
    Crate* fresh = pool.Get();
    EXPECT_EQ(clones, 3);
    EXPECT_EQ(fresh->pooled, 1);

    // Destroyed while waiting: skipped at the next Get.
    pool.Return(b);
    t.scene.Destroy(b->GetGameObject());
    t.Frames(1);
    Crate* another = pool.Get();
    EXPECT_EQ(clones, 4);
    EXPECT_EQ(another->pooled, 1);
    ExpectCounts(2, 0);
    EXPECT_TRUE(t.warnings.empty());
}

TEST_F(PoolTest, MissingTemplateFailsAtTheClone) {
    CratePool bare{t.engine.log};
    EXPECT_THROW(bare.Get(), std::logic_error);
    bare.SetObjectPrefab(&prefab);
    EXPECT_NE(bare.Get(), nullptr);
}

TEST_F(PoolTest, ReuseAllocatesNothingOnceGrown) {
    std::vector<Crate*> level;
    level.reserve(16);
    for (int i = 0; i < 16; ++i) level.push_back(pool.Get());
    t.Frames(1);  // the clones' Start runs
    pool.ReturnAllPooled();

    alloc_count::Scope scope;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 16; ++i) level[static_cast<std::size_t>(i)] = pool.Get();
        pool.Return(level[3]);
        pool.ReturnAllPooled();
    }
    EXPECT_EQ(scope.Count(), 0u);
}

}  // namespace
