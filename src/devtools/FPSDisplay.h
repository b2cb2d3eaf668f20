// FPSDisplay: the smoothed frame time and frame rate in a line at the top of
// the screen, for developers: "16.7 ms (60 fps)".
//
// Every frame the reading moves a tenth of the way towards the frame's real
// length: unscaled, so it stays true while game time is frozen (time scale 0),
// and uncapped, so a stall shows as slow as it was (the clock tells the game
// at most Clock::MAX_DELTA).
// Drawn through the engine's immediate labels (Gui); with no Gui service
// nothing is drawn. Allocates nothing per frame.
#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/render/Color.h"

class Gui;

class FPSDisplay : public Component {
public:
    /// The line: milliseconds with one decimal, then whole frames per second.
    static constexpr const char* FORMAT = "%.1f ms (%ld fps)";
    /// How far the reading moves towards each new frame time.
    static constexpr float SMOOTHING = 0.1f;

    // --- editor values
    void SetTextColor(Color color) { m_textColor = color; }
    Color TextColor() const { return m_textColor; }

    // --- reading
    float SmoothedDeltaTime() const { return m_deltaTime; }  // seconds, starts at 0
    /// The line as it is drawn now ("0.0 ms (0 fps)" before any frame has been measured).
    std::string_view Text();

    // --- geometry, fixed at creation
    glm::vec4 Rect() const { return m_rect; }
    int FontSize() const { return m_fontSize; }

    // --- hooks
    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    Color m_textColor = Colors::White;
    float m_deltaTime = 0.0f;  // seconds, smoothed
    glm::vec4 m_rect{0.0f};
    int m_fontSize = 0;  // pixels
    Gui* m_gui = nullptr;
    char m_text[64] = {};
};
