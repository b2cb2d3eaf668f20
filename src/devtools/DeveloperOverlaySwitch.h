// DeveloperOverlaySwitch: shows and hides the developer overlays (the debug
// label and the frame-time display) together. They start shown when the game
// runs for developers (--dev) and hidden otherwise; F2 toggles them.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/input/Keyboard.h"

class DeveloperOverlaySwitch : public Component {
public:
    static constexpr Key TOGGLE_KEY = Key::F2;

    /// The overlay components; not owned, they live on the same scene.
    void SetOverlays(std::vector<Component*> overlays);
    /// Shows (enables) or hides (disables) every overlay.
    void SetShown(bool shown);
    bool Shown() const { return m_shown; }
    void Toggle() { SetShown(!m_shown); }

    void Awake() override;
    void Update() override;

private:
    std::vector<Component*> m_overlays;
    bool m_shown = false;
    const Keyboard* m_keyboard = nullptr;
};
