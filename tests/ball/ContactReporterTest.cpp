// The border and checkpoint contact reporters: their own events, raised from the physics contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ball/BorderCollisionHandler.h"
#include "ball/CheckpointTrigger.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestEngine.h"

namespace {

// Checks that the two reporters turn physics contacts into their own events, with the Recorder
// turning each event into a line of text. Physics is not added to the scene as a system here; each
// test calls Steps after the scene has started, so the number of physics steps is exact and can be
// compared with the number of lines.
struct Recorder : EventSubscriber {
    std::vector<std::string> lines;
    void Border() { lines.emplace_back("border"); }
    void Enter(Collider2D& other) { lines.push_back("enter " + other.GetGameObject().Name()); }
    void Exit(Collider2D& other) { lines.push_back("exit " + other.GetGameObject().Name()); }
};

struct ReporterFixture {
    static constexpr float kStep = 1.0f / 60.0f;
    TestEngine t;
    Physics2D physics{t.engine};
    Rigidbody2D* ball = nullptr;
    Recorder rec;

    ReporterFixture() {
        GameObject& logic = t.scene.CreateObject("Ball");
        ball = &logic.AddComponent<Rigidbody2D>();
        logic.AddComponent<CircleCollider2D>().SetRadius(0.4f);
        // Without gravity the ball keeps the position or velocity a test gives it; the border test
        // turns gravity back on.
        ball->SetGravityScale(0.0f);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) physics.Step(t.scene, kStep);
    }
};

TEST(BorderCollisionHandler, RaisesAtTheStartAndAtEveryStepOfASolidContact) {
    ReporterFixture f;
    GameObject& border = f.t.scene.CreateObject("Border");
    border.AddComponent<BoxCollider2D>().SetSize({1.0f, 10.0f});
    border.AddComponent<BorderCollisionHandler>().OnBorderCollision.Subscribe<&Recorder::Border>(&f.rec);
    // The border reaches to x = 0.5 and the ball's radius is 0.4, so they touch at 0.9. Starting
    // at 0.88 gives contact from the first step, and gravity along x keeps it.
    f.ball->SetPosition({0.88f, 0.0f});
    f.physics.SetGravity({-10.0f, 0.0f});
    f.ball->SetGravityScale(1.0f);  // pressed against the border
    f.t.scene.Start();
    f.Steps(3);
    EXPECT_EQ(f.rec.lines, (std::vector<std::string>{"border", "border", "border"}));
}

TEST(CheckpointTrigger, RaisesOnceWhenATriggerContactBeginsAndOnceWhenItEnds) {
    ReporterFixture f;
    GameObject& row = f.t.scene.CreateObject("CheckpointRow");
    row.AddComponent<BoxCollider2D>().SetSize({11.0f, 0.2f});
    CheckpointTrigger& trigger = row.AddComponent<CheckpointTrigger>();
    trigger.OnTriggerEnter.Subscribe<&Recorder::Enter>(&f.rec);
    trigger.OnTriggerExit.Subscribe<&Recorder::Exit>(&f.rec);
    f.ball->SetPosition({0.0f, -2.0f});
    f.ball->SetVelocity({0.0f, 6.0f});  // crosses the row in about two thirds of a second
    f.t.scene.Start();
    // Set before the first step, so the ball meets a row it can pass through.
    trigger.SetIsTrigger(true);
    // The row is 0.2 high, so the ball overlaps it from about y = -0.5 to 0.5. One second at speed
    // 6 carries it from -2 to about 4, well past the exit.
    f.Steps(60);
    EXPECT_EQ(f.rec.lines, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

}  // namespace
