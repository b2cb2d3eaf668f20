// Ball: forwarding what happens to the ball, and the reset and stop of the logic ball.
#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "ball/BallTestSupport.h"
#include "ball/BallTracker.h"
#include "ball/LevelCollisionHandler.h"
#include "level/LevelSetting.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestEngine.h"

namespace {

// Builds a logic ball wired to a recording automaton, a rendered ball and a block, then checks how
// Ball passes events on and how its reset and stop behave. The tests raise the events by hand or
// let frames run, then compare the automaton's log as a whole, so both the order and the number of
// calls count. The tracker's events are static, so a test's own subscriber shares them with the
// ball, and the order of subscribing decides who is called first.
struct BallFixture {
    TestEngine t;
    // Built from the engine inside t, so t has to stay declared above it.
    Physics2D physics{t.engine};
    LevelSetting settings{11, 12, 7, 12};  // EdgesHeight 7: the ball starts at (0, 3.5)
    RecordingAutomaton automaton;
    GameObject* logic = nullptr;
    Rigidbody2D* rb = nullptr;
    LevelCollisionHandler* handler = nullptr;
    Ball* ball = nullptr;
    Transform* rendered = nullptr;
    GameObject* block = nullptr;

    BallFixture() {
        t.scene.AddSystem(physics);
        logic = &t.scene.CreateObject("LogicBall");
        rb = &logic->AddComponent<Rigidbody2D>();
        logic->AddComponent<CircleCollider2D>().SetRadius(0.4f);
        ball = &logic->AddComponent<Ball>();
        handler = &logic->AddComponent<LevelCollisionHandler>();
        rendered = &t.scene.CreateObject("RenderedBall").GetTransform();
        // All four references go in before Start, because a Ball that starts without them records
        // errors in the engine, which the first test expects to be empty.
        ball->SetSettings(&settings);
        ball->SetBallRenderer(rendered);
        ball->SetBallAutomaton(&automaton);
        ball->SetLevelCollision(handler);
        block = &t.scene.CreateObject("Block7");
        t.scene.Start();
    }
    /// Every event Ball listens to, once each.
    void RaiseAll() {
        handler->OnNeutralBlockCollision.Raise(*block);
        handler->OnDeathBlockCollision.Raise(*block);
        BallTracker::OnCheckpointPassed.Raise();
        BallTracker::OnLevelCompleted.Raise();
    }
};

// Same order as the calls in RaiseAll, since the two vectors are compared whole; a change to one
// needs the same change in the other.
const std::vector<std::string> kOneOfEach{"neutral Block7", "death Block7", "checkpoint", "completed"};

TEST(Ball, ForwardsEachEventAsExactlyOneCallOnTheAutomaton) {
    BallFixture f;
    f.RaiseAll();
    EXPECT_EQ(f.automaton.calls, kOneOfEach);
    EXPECT_TRUE(f.t.errors.empty());
}

TEST(Ball, StartsAtHalfTheEdgeHeight) {
    BallFixture f;
    EXPECT_EQ(f.ball->StartingPosition(), glm::vec2(0.0f, 3.5f));
}

TEST(Ball, ResetPutsTheBallStillAtTheStartWithTheRenderedBallUnderIt) {
    BallFixture f;
    f.rb->SetPosition({3.0f, 42.0f});
    f.rb->SetVelocity({4.0f, -9.0f});
    f.rb->SetAngularVelocity(90.0f);
    f.rb->SetGravityScale(0.0f);
    f.rb->SetLinearDamping(2.5f);
    // Lets the engine run with these values, so the reset starts from a ball in motion and not
    // just from freshly set fields.
    f.t.Frames(2);
    for (int call = 0; call < 2; ++call) {  // a second reset in a row changes nothing
        f.ball->ResetBall();
        EXPECT_EQ(f.rb->Position(), glm::vec2(0.0f, 3.5f));
        EXPECT_EQ(f.rb->Velocity(), glm::vec2(0.0f));
        EXPECT_EQ(f.logic->GetTransform().Position(), glm::vec3(0.0f, 3.5f, 0.0f));
        // The rendered ball lies in the x-z plane: the logic height 3.5 becomes its z, and its y
        // is -0.1.
        EXPECT_EQ(f.rendered->Position(), glm::vec3(0.0f, -0.1f, 3.5f));
        // Spin, gravity scale and damping are not the reset's business.
        EXPECT_FLOAT_EQ(f.rb->GravityScale(), 0.0f);
        EXPECT_FLOAT_EQ(f.rb->LinearDamping(), 2.5f);
        EXPECT_NE(f.rb->AngularVelocity(), 0.0f);
    }
    EXPECT_EQ(f.automaton.calls, (std::vector<std::string>{"restore", "restore"}));
}

TEST(Ball, StoppedBallHearsNothingAndAResetSubscribesItAnewAtTheEnds) {
    BallFixture f;
    // Writes into the automaton's own log, so one vector shows who was called first. The empty
    // braces in the initialiser stand for the EventSubscriber base.
    struct Listener : EventSubscriber {
        std::vector<std::string>* log;
        void Checkpoint() { log->emplace_back("listener"); }
    } listener{{}, &f.automaton.calls};
    BallTracker::OnCheckpointPassed.Subscribe<&Listener::Checkpoint>(&listener);

    BallTracker::OnCheckpointPassed.Raise();  // the ball subscribed first
    EXPECT_EQ(f.automaton.calls, (std::vector<std::string>{"checkpoint", "listener"}));
    f.automaton.calls.clear();

    f.ball->StopBall();
    EXPECT_FALSE(f.logic->ActiveSelf());
    // Four events are raised, but of the two subscribers only the listener is left, and it hears
    // only the checkpoint, hence a single entry.
    f.RaiseAll();
    EXPECT_EQ(f.automaton.calls, (std::vector<std::string>{"listener"}));
    f.automaton.calls.clear();

    // The reset makes the object active again and subscribes it behind the listener, which stayed
    // subscribed all along.
    f.ball->ResetBall();
    BallTracker::OnCheckpointPassed.Raise();  // now the ball comes last, once
    EXPECT_EQ(f.automaton.calls, (std::vector<std::string>{"restore", "listener", "checkpoint"}));
    f.automaton.calls.clear();

    f.ball->ResetBall();  // already active: the subscriptions stay where they are
    BallTracker::OnCheckpointPassed.Raise();
    EXPECT_EQ(f.automaton.calls, (std::vector<std::string>{"restore", "listener", "checkpoint"}));
    f.automaton.calls.clear();
    f.handler->OnNeutralBlockCollision.Raise(*f.block);
    EXPECT_EQ(f.automaton.calls, (std::vector<std::string>{"neutral Block7"}));

    // The event is static and outlasts this test, while the listener and the log it points to are
    // locals.
    BallTracker::OnCheckpointPassed.Unsubscribe<&Listener::Checkpoint>(&listener);
}

TEST(Ball, StoppedBallTakesNoPartInPhysics) {
    BallFixture f;
    f.physics.SetGravity({0.0f, -10.0f});
    f.ball->ResetBall();
    f.ball->StopBall();
    f.t.Frames(10);
    EXPECT_EQ(f.logic->GetTransform().Position(), glm::vec3(0.0f, 3.5f, 0.0f));
    // The counterpart to the stop: under the same gravity and for the same ten frames the ball now
    // falls, so its standing still above was due to StopBall.
    f.ball->ResetBall();
    f.t.Frames(10);
    EXPECT_LT(f.logic->GetTransform().Position().y, 3.5f);
}

TEST(Ball, MissingReferencesAreNamedNotFatal) {
    TestEngine t;
    GameObject& logic = t.scene.CreateObject("LogicBall");
    Ball& ball = logic.AddComponent<Ball>();
    t.scene.Start();
    // This ball gets none of the references the fixture sets, and Start answers with exactly four
    // recorded errors. The calls after it have no expectations; they only have to return.
    EXPECT_EQ(t.errors.size(), 4u);
    ball.ResetBall();
    BallTracker::OnCheckpointPassed.Raise();
    ball.StopBall();
}

}  // namespace
