// DeveloperOverlaySwitch: the overlays' shared on/off state and its key.
#include "devtools/DeveloperOverlaySwitch.h"

#include "platform/core/Engine.h"

// SetShown keeps the state and pushes it to each listed overlay, which must not be null;
// SetOverlays passes the current state to a new list, so the two may be called in either order.
void DeveloperOverlaySwitch::SetOverlays(std::vector<Component*> overlays) {
    m_overlays = std::move(overlays);
    SetShown(m_shown);
}

void DeveloperOverlaySwitch::SetShown(bool shown) {
    m_shown = shown;
    for (Component* overlay : m_overlays) overlay->SetEnabled(shown);
}

void DeveloperOverlaySwitch::Awake() { m_keyboard = GetEngine().Get<Keyboard>(); }

void DeveloperOverlaySwitch::Update() {
    if (m_keyboard && m_keyboard->GetKeyDown(TOGGLE_KEY)) Toggle();
}
