// Tests of the camera shaker: its explosion preset, fading, summing, and
// that it never moves the camera's own placement.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/fx/CameraShaker.h"
#include "support/TestEngine.h"

namespace {

// Stands in for the camera follow: writes the camera's base placement every
// LateUpdate from a target that moves each frame.
class FollowStub : public Component {
public:
    glm::vec3 target{0.0f};
    glm::vec3 step{0.0f};
    glm::vec3 distance{0.0f, 3.0f, -6.0f};
    void Update() override { target += step; }
    void LateUpdate() override { GetTransform().SetLocalPosition(target + distance); }
};

// Records the placement the frame is drawn with (OnGUI runs between the
// shaker's LateUpdate and its OnPostRender) and the one the next frame's
// updates see.
class CameraProbe : public Component {
public:
    std::vector<glm::vec3> drawnPositions;
    std::vector<glm::quat> drawnRotations;
    std::vector<glm::vec3> updatePositions;
    void Update() override { updatePositions.push_back(GetTransform().LocalPosition()); }
    void OnGUI() override {
        drawnPositions.push_back(GetTransform().LocalPosition());
        drawnRotations.push_back(GetTransform().LocalRotation());
    }
};

struct ShakerFixture {
    TestEngine t;
    GameObject& camera = t.scene.CreateObject("Camera");
    FollowStub* follow = nullptr;
    CameraShaker& shaker;
    CameraProbe& probe;

    explicit ShakerFixture(bool withFollow = false)
        : follow(withFollow ? &camera.AddComponent<FollowStub>() : nullptr),
          shaker(camera.AddComponent<CameraShaker>()),
          probe(camera.AddComponent<CameraProbe>()) {
        t.scene.Start();
    }
};

float AngleDegrees(glm::quat a, glm::quat b) {
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(d));
}

int FramesFor(float seconds) {
    return static_cast<int>(std::ceil(seconds / TestEngine::kFrame)) + 1;
}

}  // namespace

TEST(CameraShakerTest, ExplosionPresetValues) {
    const CameraShakePreset p = CameraShakePreset::Explosion();
    EXPECT_FLOAT_EQ(p.magnitude, 1.25f);
    EXPECT_FLOAT_EQ(p.roughness, 10.0f);
    EXPECT_FLOAT_EQ(p.fadeInTime, 0.0f);
    EXPECT_FLOAT_EQ(p.fadeOutTime, 1.5f);
    EXPECT_EQ(p.positionInfluence, glm::vec3(0.25f, 0.25f, 0.25f));
    EXPECT_EQ(p.rotationInfluence, glm::vec3(4.0f, 1.0f, 1.0f));
}

TEST(CameraShakerTest, ExplosionShakesWithinItsInfluenceThenLeavesTheCameraWhereItWas) {
    ShakerFixture f;
    const glm::vec3 rest(1.0f, 2.0f, -3.0f);
    const glm::quat restRotation = Transform::FromEuler({20.0f, 0.0f, 0.0f});
    f.camera.GetTransform().SetLocalPosition(rest);
    f.camera.GetTransform().SetLocalRotation(restRotation);
    const glm::quat storedRest = f.camera.GetTransform().LocalRotation();

    f.shaker.ShakeOnce(CameraShakePreset::Explosion());
    f.t.Frames(FramesFor(1.5f));

    float largestMove = 0.0f, largestTurn = 0.0f;
    for (std::size_t i = 0; i < f.probe.drawnPositions.size(); ++i) {
        const glm::vec3 d = f.probe.drawnPositions[i] - rest;
        for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(d[axis]), 1.25f * 0.25f + 1e-5f);
        largestMove = std::max(largestMove, glm::length(d));
        largestTurn = std::max(largestTurn, AngleDegrees(f.probe.drawnRotations[i], storedRest));
    }
    EXPECT_GT(largestMove, 0.05f) << "the camera should visibly move";
    EXPECT_GT(largestTurn, 0.5f) << "the camera should visibly turn";
    EXPECT_LE(largestTurn, 1.25f * (4.0f + 1.0f + 1.0f));
    // Between frames the game sees the camera at rest.
    for (const glm::vec3& p : f.probe.updatePositions) EXPECT_EQ(p, rest);

    EXPECT_EQ(f.shaker.ActiveShakeCount(), 0);
    EXPECT_EQ(f.probe.drawnPositions.back(), rest);
    EXPECT_EQ(f.camera.GetTransform().LocalPosition(), rest);
    // The transform renormalises every rotation it is given, which may move
    // the last bit; anything more would be a leftover of the shake.
    for (const glm::quat q : {f.probe.drawnRotations.back(), f.camera.GetTransform().LocalRotation()})
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], storedRest[i], 1e-6f);
}

TEST(CameraShakerTest, FollowedCameraDoesNotDrift) {
    ShakerFixture f(/*withFollow=*/true);
    f.follow->step = {0.0f, 0.0f, 0.1f};
    f.shaker.ShakeOnce(CameraShakePreset::Explosion());
    f.shaker.ShakeOnce(CameraShakePreset::Explosion());

    const int frames = FramesFor(1.5f);
    for (int i = 0; i < frames; ++i) {
        f.t.Frames(1);
        const glm::vec3 base = f.follow->target + f.follow->distance;
        // What is drawn is the follow's placement plus this frame's offset, never more.
        EXPECT_EQ(f.probe.drawnPositions.back(), base + f.shaker.PositionOffset()) << "frame " << i;
        EXPECT_EQ(f.camera.GetTransform().LocalPosition(), base) << "frame " << i;
    }
    EXPECT_EQ(f.shaker.ActiveShakeCount(), 0);
    EXPECT_EQ(f.camera.GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(CameraShakerTest, EachShakeFadesByItsOwnTimesAndShakesSum) {
    struct Case {
        const char* name;
        float fadeIn, fadeOut;
    };
    const Case cases[] = {
        {"no fade", 0.0f, 0.0f}, {"fade-out only", 0.0f, 0.5f}, {"fade in and out", 0.25f, 0.75f}};
    for (const Case& c : cases) {
        ShakerFixture f;
        f.shaker.ShakeOnce(1.0f, 5.0f, c.fadeIn, c.fadeOut);
        const int last = FramesFor(c.fadeIn + c.fadeOut) - 1;
        if (last > 1) {
            f.t.Frames(last - 1);
            EXPECT_EQ(f.shaker.ActiveShakeCount(), 1) << c.name;
        }
        f.t.Frames(2);
        EXPECT_EQ(f.shaker.ActiveShakeCount(), 0) << c.name;
        EXPECT_EQ(f.camera.GetTransform().LocalPosition(), glm::vec3(0.0f)) << c.name;
        if (c.fadeIn > 0.0f) {
            // The first frame of a fade-in carries only a frame's share of the strength.
            const float share = TestEngine::kFrame / c.fadeIn;
            EXPECT_LE(glm::length(f.probe.drawnPositions.front()), share * 0.15f * std::sqrt(3.0f) + 1e-6f)
                << c.name;
        }
    }

    // Two shakes at once give the sum of each alone. The generator is seeded
    // alike in every fixture, so a zero-strength shake stands in for the
    // first one to keep the second one's noise the same.
    auto run = [](std::vector<CameraShakePreset> shakes) {
        ShakerFixture f;
        for (const CameraShakePreset& s : shakes) f.shaker.ShakeOnce(s);
        f.t.Frames(30);
        return f.probe.drawnPositions;
    };
    CameraShakePreset a = CameraShakePreset::Explosion();
    CameraShakePreset b = a;
    b.magnitude = 0.5f;
    b.roughness = 3.0f;
    CameraShakePreset silent = a;
    silent.magnitude = 0.0f;
    const auto onlyA = run({a});
    const auto onlyB = run({silent, b});
    const auto both = run({a, b});
    ASSERT_EQ(both.size(), 30u);
    for (std::size_t i = 0; i < both.size(); ++i) {
        const glm::vec3 sum = onlyA[i] + onlyB[i];
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(both[i][axis], sum[axis], 1e-5f) << "frame " << i;
    }
}

TEST(CameraShakerTest, HoldsStillAtTimeScaleZeroAndStopsOnRequest) {
    ShakerFixture f;
    f.shaker.ShakeOnce(CameraShakePreset::Explosion());
    f.t.Frames(5);
    const glm::vec3 held = f.probe.drawnPositions.back();
    f.t.engine.clock.SetTimeScale(0.0f);
    f.t.Frames(200);
    EXPECT_EQ(f.shaker.ActiveShakeCount(), 1);
    EXPECT_EQ(f.probe.drawnPositions.back(), held);

    f.t.engine.clock.SetTimeScale(1.0f);
    for (int i = 0; i < CameraShaker::kMaxShakes + 4; ++i) f.shaker.ShakeOnce(CameraShakePreset::Explosion());
    EXPECT_EQ(f.shaker.ActiveShakeCount(), CameraShaker::kMaxShakes);
    f.t.Frames(1);
    f.shaker.StopAll();
    EXPECT_EQ(f.shaker.ActiveShakeCount(), 0);
    f.t.Frames(1);
    EXPECT_EQ(f.probe.drawnPositions.back(), glm::vec3(0.0f));
}
