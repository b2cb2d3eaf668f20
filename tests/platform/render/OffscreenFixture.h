// A small offscreen world for drawing tests: an engine, a scene and an
// offscreen display, with helpers to place a camera, blocks and a ball the
// way the game lays its level out (ground on x-z, the camera behind and above).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "platform/desktop/Display.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "support/TestEngine.h"

struct OffscreenFixture : TestEngine {
    std::unique_ptr<Display> display;
    std::string error;

    /// Opens the offscreen display (portrait, `width` x `height`); false (with `error`) when GL is
    /// unavailable.
    bool Open(int width = 270, int height = 480) {
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        display = Display::Open(engine, DisplayMode::Offscreen, settings, error);
        if (!display) return false;
        display->Attach(scene);
        return true;
    }

    Renderer& GetRenderer() { return display->GetRenderer(); }

    /// A camera at `eye` looking at `target`.
    Camera& AddCamera(glm::vec3 eye, glm::vec3 target, float fov = 60.0f) {
        GameObject& o = scene.CreateObject("Camera");
        o.GetTransform().SetPosition(eye);
        o.GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0, 1, 0)));
        Camera& camera = o.AddComponent<Camera>();
        camera.SetFieldOfView(fov);
        return camera;
    }

    MeshRenderer& AddMesh(const char* name, const Mesh& mesh, Material& material, glm::vec3 position,
                          glm::vec3 scale = glm::vec3(1.0f)) {
        GameObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetLocalScale(scale);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(&mesh);
        r.SetSharedMaterial(&material);
        return r;
    }

    /// Runs one frame and returns the finished picture.
    Texture Capture() {
        Texture picture;
        GetRenderer().CaptureNextFrame(&picture);
        if (!scene.Started()) scene.Start();
        Frames(1);
        return picture;
    }
};

/// Light from straight above, so a top face shows exactly its material's colour
/// (sun 0.6 + sky 0.4) and a side face 0.4 of it... plus the ground term: see each test.
inline Lighting FlatTopLighting() {
    Lighting l;
    l.sunDirection = {0.0f, -1.0f, 0.0f};
    l.sunColor = {0.6f, 0.6f, 0.6f, 1.0f};
    l.skyColor = {0.4f, 0.4f, 0.4f, 1.0f};
    l.groundColor = {0.4f, 0.4f, 0.4f, 1.0f};
    return l;
}

/// The picture's colour at pixel (x, y), origin bottom left.
inline Color PixelAt(const Texture& picture, glm::vec2 p) {
    return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

#define OPEN_OFFSCREEN_OR_SKIP(fixture, ...)                                                      \
    do {                                                                                          \
        if (!(fixture).Open(__VA_ARGS__)) GTEST_SKIP() << "no offscreen GL: " << (fixture).error; \
    } while (0)
