// DebugLabel: one line of diagnostic text at the top of the screen, for
// developers. Any code may reach the last one made through Instance:
//
//     if (DebugLabel::Instance) DebugLabel::Instance->Print("gravity 9.8");
//
// The strip's size is fixed when the label is made (see OverlayLine). The
// text is drawn through the engine's immediate labels (Gui) every frame it
// is set; with no Gui service nothing is drawn.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/render/Color.h"

class Gui;

class DebugLabel : public Component {
public:
    /// The most recently made label (the last one made wins); nullptr when
    /// there is none, or when that one has gone.
    static inline DebugLabel* Instance = nullptr;

    // --- editor values
    void SetTextColor(Color color) { m_textColor = color; }
    Color TextColor() const { return m_textColor; }

    // --- text
    /// Shows `message` from now on (an empty message is an empty line).
    void Print(std::string_view message);
    /// Shows nothing from now on.
    void Clear() { m_hasMessage = false; }
    bool HasMessage() const { return m_hasMessage; }
    const std::string& Message() const { return m_message; }

    // --- geometry, fixed at creation
    glm::vec4 Rect() const { return m_rect; }  // x, y, width, height in pixels, from the top left
    int FontSize() const { return m_fontSize; }

    // --- hooks
    /// Fixes the strip from the screen's size and takes over Instance.
    void Awake() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    Color m_textColor = Colors::White;
    glm::vec4 m_rect{0.0f};
    int m_fontSize = 0;  // pixels
    std::string m_message;
    bool m_hasMessage = false;  // false: nothing is shown
    Gui* m_gui = nullptr;
};
