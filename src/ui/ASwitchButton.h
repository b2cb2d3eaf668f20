// ASwitchButton: an on-screen button that flips between an on and an off
// picture on every click and tells its subclass the new state.
//
// Expects an Image and a Button on its own object. At creation it takes the
// image, installs SwitchState as the button's click handler, then runs Init.
#pragma once

#include "platform/core/Component.h"

class Image;
class Sprite;

class ASwitchButton : public Component {
public:
    // --- pictures, set by the composition root (not owned)
    void SetOnStateSprite(const Sprite* sprite) { m_onStateSprite = sprite; }
    void SetOffStateSprite(const Sprite* sprite) { m_offStateSprite = sprite; }
    const Sprite* OnStateSprite() const { return m_onStateSprite; }
    const Sprite* OffStateSprite() const { return m_offStateSprite; }

    // --- state
    bool IsOn() const { return m_on; }
    /// Stores the state, shows its picture, then calls OnStateChanged (also when unchanged).
    void SetIsOn(bool value);
    /// Flips the state; the button's click handler.
    void SwitchState() { SetIsOn(!IsOn()); }

    // --- lifecycle
    void Awake() override;

protected:
    // --- for the subclass
    /// Once at creation, after the click handler is installed. Nothing in the base.
    virtual void Init() {}
    /// After every write of the state.
    virtual void OnStateChanged(bool newState) = 0;

    bool m_on = false;

private:
    const Sprite* m_onStateSprite = nullptr;
    const Sprite* m_offStateSprite = nullptr;
    Image* m_image = nullptr;  // on its own object, taken at creation
};
