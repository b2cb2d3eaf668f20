// TouchDownButton: runs its bound actions, in order, whenever a touch begins
// in the input area, wherever it lands, while it is enabled on an active object
// and every canvas group above it accepts input.
//
// It listens to InputManager::OnTouchDown from OnEnable to OnDisable, so a
// window switched off (a faded-out result window) silences its buttons; a
// window that is on but still fading (or waiting to fade in) ignores touches,
// so no tap lands on a window the player has not seen.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"

class TouchDownButton : public Component {
public:
    using Action = std::function<void()>;

    // --- actions, bound by the composition root
    /// Adds an action at the end of the list.
    void AddCallback(Action action) { m_callbacks.push_back(std::move(action)); }
    /// Replaces the whole list (not from inside one of its own actions).
    void SetCallbacks(std::vector<Action> actions) { m_callbacks = std::move(actions); }
    const std::vector<Action>& Callbacks() const { return m_callbacks; }

    // --- lifecycle
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The touch-down handler; the position is not used.
    void OnTouchDown(glm::vec2 position);

    std::vector<Action> m_callbacks;  // run in list order; empty actions are skipped
};
