// A headless scene with a physics world, and small builders for balls and
// blocks, plus a component that writes down every contact hook it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestEngine.h"

/// Writes "Kind:Phase:other" for each contact hook, e.g. "Trigger:Enter:block3".
struct ContactLog : Component {
    std::vector<std::string>* lines = nullptr;
    void Write(const char* kind, const char* phase, const GameObject& other) {
        if (lines) lines->push_back(std::string(kind) + ":" + phase + ":" + other.Name());
    }
    void OnTriggerEnter2D(Collider2D& other) override { Write("Trigger", "Enter", other.GetGameObject()); }
    void OnTriggerStay2D(Collider2D& other) override { Write("Trigger", "Stay", other.GetGameObject()); }
    void OnTriggerExit2D(Collider2D& other) override { Write("Trigger", "Exit", other.GetGameObject()); }
    void OnCollisionEnter2D(const Collision2D& c) override { Write("Collision", "Enter", c.OtherObject()); }
    void OnCollisionStay2D(const Collision2D& c) override { Write("Collision", "Stay", c.OtherObject()); }
    void OnCollisionExit2D(const Collision2D& c) override { Write("Collision", "Exit", c.OtherObject()); }
};

struct PhysicsFixture : ::testing::Test {
    TestEngine t;
    Physics2D physics{t.engine};  // destroyed before the scene: the components must cope

    PhysicsFixture() { t.scene.AddSystem(physics); }

    GameObject& Block(const std::string& name, glm::vec2 at, int layer = Layers::Level,
                      bool trigger = false) {
        GameObject& o = t.scene.CreateObject(name);
        o.GetTransform().SetPosition(glm::vec3(at, 0.0f));
        o.SetLayer(layer);
        o.AddComponent<BoxCollider2D>().SetTrigger(trigger);
        return o;
    }
    /// A dynamic ball of radius 0.4 with no gravity unless asked.
    GameObject& Ball(glm::vec2 at, bool trigger, float gravityScale = 0.0f) {
        GameObject& o = t.scene.CreateObject("ball");
        o.GetTransform().SetPosition(glm::vec3(at, 0.0f));
        o.SetLayer(Layers::Ball);
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.SetGravityScale(gravityScale);
        auto& c = o.AddComponent<CircleCollider2D>();
        c.SetRadius(0.4f);
        c.SetTrigger(trigger);
        return o;
    }
    std::vector<std::string>& Log(GameObject& o, std::vector<std::string>& into) {
        o.AddComponent<ContactLog>().lines = &into;
        return into;
    }
    static std::size_t CountOf(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
};
