// Button: an interface element clicked by touch. A click is a touch that
// begins on the button and ends on it (the button being the topmost element
// taking touches there), while it and every canvas group above it accept
// input. It tints its target graphic while pressed and while not interactable.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/Color.h"

class Graphic;
class TouchInput;

class Button : public Component {
public:
    /// Raised on every click, in subscription order.
    Event<> OnClick;

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    /// The graphic tinted by the button's state; default: the first Graphic on its object.
    Graphic* TargetGraphic() const { return m_target; }
    void SetTargetGraphic(Graphic* graphic) { m_target = graphic; }
    Color PressedTint() const { return m_pressedTint; }
    void SetPressedTint(Color c) { m_pressedTint = c; }
    Color DisabledTint() const { return m_disabledTint; }
    void SetDisabledTint(Color c) { m_disabledTint = c; }

    /// Clicks it from code: raises OnClick when it accepts input.
    void Click();
    /// It, and every canvas group above it, accept input.
    bool AcceptsInput() const;
    /// A touch that began on it is still down.
    bool IsPressed() const { return m_finger >= 0; }

    // --- hooks
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool IsHit(glm::vec2 picturePoint) const;
    void UpdateTint();

    TouchInput* m_input = nullptr;
    Graphic* m_target = nullptr;
    bool m_interactable = true;
    int m_finger = -1;  // the finger pressing it, -1 for none
    Color m_pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
};
