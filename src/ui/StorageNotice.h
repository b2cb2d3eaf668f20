// StorageNotice: one line on the start card, shown while the platform says
// the progress will not outlive the application (a browser that refuses or
// has filled its storage), so a player knows before losing a level to it.
#pragma once

#include "platform/core/Component.h"

class GameObject;

class StorageNotice : public Component {
public:
    static constexpr const char* TEXT = "Progress cannot be saved in this browser";

    // --- wiring, set by the composition root (required, not owned)
    /// The line's object: switched on and off, its text set once.
    void SetLine(GameObject* line) { m_line = line; }

    // --- lifecycle
    void Awake() override;
    /// Follows the platform's word every frame, as it may change (room freed).
    void Update() override;

private:
    GameObject* m_line = nullptr;
};
