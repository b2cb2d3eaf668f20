// Camera: the left-handed view and projection, and the conversions the
// touch input and the game rely on.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "support/TestEngine.h"

namespace {
// Compares the camera's projection, conversions, size, lens limits and main-camera choice with
// numbers worked out by hand for a 540 by 960 screen. The tests share the fixture's setup but not
// its state: each one builds a fresh engine, scene and camera. No frame is run, so a setter's
// effect must show in the very next call.
struct CameraFixture : TestEngine {
    Camera* camera = nullptr;
    CameraFixture() {
        engine.screen.SetSize(540, 960);
        GameObject& o = scene.CreateObject("Camera");
        camera = &o.AddComponent<Camera>();
    }
};

TEST(Camera, ProjectsTheWorldLeftHanded) {
    CameraFixture f;
    f.camera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    struct Row {
        glm::vec3 world;
        glm::vec2 screen;  // expected pixels
    };
    const float h = 960.0f, w = 540.0f;
    // Half of a 60 degree vertical view, which the camera has without being told. At 10 units the
    // view reaches 10 * 0.577 = 5.77 up and, times the aspect of 0.5625, about 3.25 to either
    // side.
    const float tanHalf = std::tan(glm::radians(30.0f));
    const float aspect = w / h;
    for (const Row& r : {Row{{0, 0, 0}, {w / 2, h / 2}},
                         // 10 in front, at the edge of the 60 degree view: the top row.
                         Row{{0, 10 * tanHalf, 0}, {w / 2, h}},
                         Row{{10 * tanHalf * aspect, 0, 0}, {w, h / 2}},  // +x is to the right
                         Row{{-5 * tanHalf * aspect, 0, 0}, {w / 4, h / 2}}}) {
        const glm::vec3 s = f.camera->WorldToScreenPoint(r.world);
        EXPECT_NEAR(s.x, r.screen.x, 0.01f);
        EXPECT_NEAR(s.y, r.screen.y, 0.01f);
        EXPECT_NEAR(s.z, 10.0f, 1e-4f) << "distance in front";
    }
    const glm::vec3 v = f.camera->WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
}

TEST(Camera, FollowsItsObjectsTurn) {
    CameraFixture f;
    // Looking down along -y from above: a point further up the level (+z) shows higher on the screen.
    f.camera->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    // The up vector must not be parallel to the view direction, so +z stands in for the usual +y
    // here.
    f.camera->GetTransform().SetRotation(glm::quatLookAtLH(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1)));
    const glm::vec3 near = f.camera->WorldToScreenPoint({0, 0, 0});
    const glm::vec3 far = f.camera->WorldToScreenPoint({0, 0, 2});
    EXPECT_NEAR(near.y, 480.0f, 0.01f);
    EXPECT_GT(far.y, near.y);
    EXPECT_NEAR(far.x, 270.0f, 0.01f);
}

TEST(Camera, ConvertsBetweenScreenAndViewportAndSizesFromItsTarget) {
    CameraFixture f;
    // 135 / 540 = 0.25 and 720 / 960 = 0.75. The z of 3 is a distance, not a pixel, and passes
    // through unscaled.
    const glm::vec3 v = f.camera->ScreenToViewportPoint({135.0f, 720.0f, 3.0f});
    EXPECT_FLOAT_EQ(v.x, 0.25f);
    EXPECT_FLOAT_EQ(v.y, 0.75f);
    EXPECT_FLOAT_EQ(v.z, 3.0f);
    const glm::vec3 back = f.camera->ViewportToScreenPoint(v);
    EXPECT_FLOAT_EQ(back.x, 135.0f);
    EXPECT_FLOAT_EQ(back.y, 720.0f);

    RenderTarget target(200, 100);
    f.camera->SetTargetTexture(&target);
    EXPECT_EQ(f.camera->PixelWidth(), 200);
    EXPECT_FLOAT_EQ(f.camera->Aspect(), 2.0f);
    // The target is destroyed before the fixture, so it is detached while it still exists. The
    // size then comes from the screen again.
    f.camera->SetTargetTexture(nullptr);
    EXPECT_EQ(f.camera->PixelHeight(), 960);
}

TEST(Camera, KeepsItsLensWithinRange) {
    CameraFixture f;
    for (auto [asked, kept] : {std::pair{0.0f, 1.0f}, {75.0f, 75.0f}, {200.0f, 179.0f}}) {
        f.camera->SetFieldOfView(asked);
        EXPECT_FLOAT_EQ(f.camera->FieldOfView(), kept);
    }
    // A valid pair goes in first, so that a refused pair shows as no change. Refusal covers both
    // values: the last call's far plane of 10 is not taken either.
    f.camera->SetClipPlanes(1.0f, 50.0f);
    f.camera->SetClipPlanes(5.0f, 2.0f);   // far before near: ignored
    f.camera->SetClipPlanes(0.0f, 10.0f);  // near at the eye: ignored
    EXPECT_FLOAT_EQ(f.camera->NearClip(), 1.0f);
    EXPECT_FLOAT_EQ(f.camera->FarClip(), 50.0f);
}

TEST(Camera, MainIsTheFirstEnabledOnAnActiveObject) {
    CameraFixture f;
    GameObject& second = f.scene.CreateObject("Second");
    Camera& other = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(f.scene), f.camera);
    f.camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(f.scene), &other);
    // The second camera itself stays enabled; its inactive object alone rules it out.
    second.SetActive(false);
    EXPECT_EQ(Camera::Main(f.scene), nullptr);
}
}  // namespace
