// MotionButton: the motion switch bound to ReducedMotion.
#include "ui/MotionButton.h"

#include "control/ReducedMotion.h"
#include "platform/core/References.h"

void MotionButton::Init() {
    if (!RequireReference(*this, m_motion, "MotionButton", "m_motion")) return;
    // Only shown: a choice the player never made is not stored, so the
    // system's wish keeps deciding until the switch is flipped.
    m_initialising = true;
    SetIsOn(!m_motion->Enabled());
    m_initialising = false;
}

void MotionButton::OnStateChanged(bool newState) {
    if (m_motion && !m_initialising) m_motion->SetEnabled(!newState);
}
