// Shared pieces of the interface tests: a headless scene with a canvas, and
// quick ways to put images and labels on it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/TestEngine.h"

// Gives the interface tests a scene with one canvas and short calls for putting elements, images
// and labels on it. The canvas object is created from the inherited scene before the constructor
// body adds its Canvas, so elements made by derived fixtures' member initializers already have a
// parent. The helpers return references to things the scene holds, and nothing is started here: a
// test wires its components first and then calls scene.Start().
struct UiScene : TestEngine {
    GameObject& canvas = scene.CreateObject("Canvas");

    UiScene() { canvas.AddComponent<Canvas>(); }

    // Without a parent the element goes directly under the canvas. The RectTransform is added
    // first, so whatever component follows finds it there.
    GameObject& Element(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, &(parent ? *parent : canvas).GetTransform());
        o.AddComponent<RectTransform>();
        return o;
    }
    Image& AddImage(const std::string& name, GameObject* parent = nullptr) {
        return Element(name, parent).AddComponent<Image>();
    }
    TextLabel& AddLabel(const std::string& name, GameObject* parent = nullptr) {
        return Element(name, parent).AddComponent<TextLabel>();
    }
    /// Whether some error line mentions every one of `parts`.
    bool ErrorMentions(std::initializer_list<std::string> parts) const {
        // The parts must all be in one line: an object named in one error and a field named in
        // another do not count as a match.
        for (const std::string& line : errors) {
            bool all = true;
            for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
};

// Compares channel by channel with an absolute tolerance, and carries on after a mismatch so that
// one run reports all the channels that differ.
inline void ExpectColor(Color actual, Color expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what << " red";
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what << " green";
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what << " blue";
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what << " alpha";
}
