// A headless engine and scene for tests: fixed 60 fps frames, a seeded
// generator, and a log that keeps its lines.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

struct TestEngine {
    static constexpr float kFrame = 1.0f / 60.0f;

    Engine engine;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
    Scene scene{engine};

    TestEngine() {
        engine.clock.SetFixedFrameDelta(kFrame);
        engine.random.Seed(1234);
        engine.log.SetSink([this](LogLevel level, std::string_view line) {
            auto& into = level == LogLevel::Error ? errors : level == LogLevel::Warning ? warnings : infos;
            into.emplace_back(line);
        });
    }
    /// Runs `frames` frames of kFrame seconds each.
    void Frames(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.RunFrame(kFrame);
    }
};
