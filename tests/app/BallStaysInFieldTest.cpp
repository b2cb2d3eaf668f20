// The field holds the ball in every fever: steered hard into a side wall, the
// bottom border or a closed checkpoint row, a plain, smoking or burning ball
// stops at the inner face, and then climbs to a win from inside the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "PlaySupport.h"
#include "ball/BallAutomaton.h"
#include "ball/FireState.h"
#include "ball/InitialState.h"
#include "ball/SmokeState.h"
#include "flow/GameWonState.h"

namespace {
enum class Fever { Plain, Smoke, Fire };
enum class Target { LeftWall, RightWall, Floor, ClosedCheckpoint };

constexpr float kTolerance = 0.1f;  // units: the contact skin, slop and the brief overlap of a hard hit

const char* const kFeverNames[] = {"Plain", "Smoke", "Fire"};
const char* const kTargetNames[] = {"LeftWall", "RightWall", "Floor", "ClosedCheckpoint"};
void PrintTo(Fever f, std::ostream* os) {
    *os << kFeverNames[static_cast<int>(f)];
}
void PrintTo(Target t, std::ostream* os) {
    *os << kTargetNames[static_cast<int>(t)];
}

std::string Name(const ::testing::TestParamInfo<std::tuple<Fever, Target>>& info) {
    return std::string(kFeverNames[static_cast<int>(std::get<0>(info.param))]) +
           kTargetNames[static_cast<int>(std::get<1>(info.param))];
}

struct BallStaysInField : ::testing::TestWithParam<std::tuple<Fever, Target>> {
    GameRig rig;
    Play play{rig};
    Game& g = rig.game;

    float Radius() const { return rig.assets.tuning.ball.radius; }
    glm::vec2 Ball() const { return glm::vec2(g.field.ballBody->Position()); }

    /// The ball in the wanted fever, however the checkpoints it was put past left it.
    void SetFever(Fever fever) {
        g.ballAutomaton->Restore();
        for (int i = 0; i < static_cast<int>(fever); ++i) g.ballAutomaton->CheckpointPassed();
    }
    ABallStateBase* StateOf(Fever fever) const {
        if (fever == Fever::Plain) return g.initialState;
        if (fever == Fever::Smoke) return g.smokeState;
        return g.fireState;
    }
};

TEST_P(BallStaysInField, SteeredHardIntoTheEdgeItStopsAtTheInnerFaceAndWinsOnlyFromInside) {
    const auto [fever, target] = GetParam();
    play.Begin();
    ASSERT_EQ(play.SectionCount(), 2);  // the first track: open rows, nothing that kills
    const float half = play.HalfWidth();
    const float r = Radius();
    const float closedRowTop = play.CheckpointHeight(0) + 0.5f * rig.assets.look.checkpoint.colliderThickness;

    // Below the first checkpoint for the bottom border, above it (so it is closed) for the rest.
    const bool low = target == Target::Floor;
    play.PutBall({0.0f, low ? 3.0f : play.CheckpointHeight(0) + 2.5f});
    rig.Frames(1);
    SetFever(fever);
    ASSERT_EQ(g.ballAutomaton->CurrentState(), StateOf(fever));

    // Full steering straight into the target, held.
    const glm::vec2 into = target == Target::LeftWall    ? glm::vec2(-400.0f, 0.0f)
                           : target == Target::RightWall ? glm::vec2(400.0f, 0.0f)
                                                         : glm::vec2(0.0f, -400.0f);
    play.Drag(into);
    float reach = target == Target::LeftWall ? half : target == Target::RightWall ? -half : 1e9f;
    for (int frame = 0; frame < 150; ++frame) {
        rig.Frames(1);
        const glm::vec2 b = Ball();
        reach = target == Target::LeftWall    ? std::min(reach, b.x)
                : target == Target::RightWall ? std::max(reach, b.x)
                                              : std::min(reach, b.y);
    }
    switch (target) {
        case Target::LeftWall:
            EXPECT_GE(reach, -half + r - kTolerance);
            break;
        case Target::RightWall:
            EXPECT_LE(reach, half - r + kTolerance);
            break;
        case Target::Floor:
            EXPECT_GE(reach, r - kTolerance);
            break;
        case Target::ClosedCheckpoint:
            EXPECT_GE(reach, closedRowTop + r - kTolerance);
            break;
    }
    // It rests against the edge, still in its fever: the edge held a trigger ball too.
    EXPECT_EQ(g.ballAutomaton->CurrentState(), StateOf(fever));
    if (target == Target::LeftWall || target == Target::RightWall)
        EXPECT_NEAR(std::abs(reach), half - r, 0.1f);
    else
        EXPECT_NEAR(reach, (low ? 0.0f : closedRowTop) + r, 0.1f);

    // Then up along a side to the finish: inside the field all the way, and at the win.
    play.Lift();
    const float side = target == Target::RightWall || target == Target::ClosedCheckpoint ? 1.0f : -1.0f;
    play.Drag({side * 400.0f, 800.0f});
    int frames = 0;
    for (; frames < 1500 && g.manager->CurrentState() != g.won; ++frames) {
        rig.Frames(1);
        const glm::vec2 b = Ball();
        ASSERT_LE(std::abs(b.x), half - r + kTolerance) << "frame " << frames;
        ASSERT_GE(b.y, r - kTolerance) << "frame " << frames;
    }
    ASSERT_EQ(g.manager->CurrentState(), g.won) << "not won after " << frames << " frames";
    EXPECT_LE(std::abs(Ball().x), half - r + kTolerance);
    EXPECT_EQ(g.playerData->Level(), 2);
}

INSTANTIATE_TEST_SUITE_P(EveryFeverAndEdge, BallStaysInField,
                         ::testing::Combine(::testing::Values(Fever::Plain, Fever::Smoke, Fever::Fire),
                                            ::testing::Values(Target::LeftWall, Target::RightWall,
                                                              Target::Floor, Target::ClosedCheckpoint)),
                         Name);
}  // namespace
