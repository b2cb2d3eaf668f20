// Shared pieces of the control tests: a scripted finger and a recorder of the touch events.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "control/InputManager.h"
#include "platform/input/TouchSource.h"

/// Hands out one scripted frame of touches per poll, then no touches.
class ScriptedTouches : public TouchSource {
public:
    std::vector<std::vector<Touch>> frames;

    int Poll(long, std::span<Touch> out) override {
        if (m_next >= frames.size()) return 0;
        const std::vector<Touch>& frame = frames[m_next++];
        int n = 0;
        for (const Touch& t : frame) {
            if (static_cast<std::size_t>(n) >= out.size()) break;
            out[static_cast<std::size_t>(n++)] = t;
        }
        return n;
    }

private:
    std::size_t m_next = 0;
};

inline Touch Finger(TouchPhase phase, float x, float y, int id = 0) {
    Touch t;
    t.fingerId = id;
    t.phase = phase;
    t.position = {x, y};
    return t;
}

/// Writes every raise of the five touch events as a line such as "drag 100,0".
class TouchEventLog : public EventSubscriber {
public:
    std::vector<std::string> lines;

    TouchEventLog() {
        InputManager::OnTouchDown.Subscribe<&TouchEventLog::Down>(this);
        InputManager::OnTouchUp.Subscribe<&TouchEventLog::Up>(this);
        InputManager::OnSwipe.Subscribe<&TouchEventLog::Swipe>(this);
        InputManager::OnDrag.Subscribe<&TouchEventLog::Drag>(this);
        InputManager::OnViewportDrag.Subscribe<&TouchEventLog::ViewportDrag>(this);
    }
    TouchEventLog(const TouchEventLog&) = delete;
    TouchEventLog& operator=(const TouchEventLog&) = delete;

private:
    void Write(const char* what, glm::vec2 v) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %g,%g", what, v.x, v.y);
        lines.emplace_back(line);
    }
    void Down(glm::vec2 v) { Write("down", v); }
    void Up(glm::vec2 v) { Write("up", v); }
    void Swipe(glm::vec2 v) { Write("swipe", v); }
    void Drag(glm::vec2 v) { Write("drag", v); }
    void ViewportDrag(glm::vec2 v) { Write("vdrag", v); }
};
