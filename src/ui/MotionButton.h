// MotionButton: the motion switch. On (the default) is full motion; off asks
// ReducedMotion to calm the camera, the view, the confetti and the tilt.
#pragma once

#include "ui/ASwitchButton.h"

class ReducedMotion;

class MotionButton : public ASwitchButton {
public:
    /// Required; not owned.
    void SetReducedMotion(ReducedMotion* motion) { m_motion = motion; }

protected:
    /// Shows the stored choice (or the system's wish when none is stored); writes nothing.
    void Init() override;
    /// Stores the choice when the player flips the switch.
    void OnStateChanged(bool newState) override;

private:
    ReducedMotion* m_motion = nullptr;
    bool m_initialising = false;
};
