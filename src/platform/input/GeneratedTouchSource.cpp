// GeneratedTouchSource: a program's finger, reported phase by phase.
#include "platform/input/GeneratedTouchSource.h"

void GeneratedTouchSource::Press(glm::vec2 position) {
    if (m_down) return;
    m_position = position;
    m_down = true;
    m_pressPending = true;
}

void GeneratedTouchSource::Release() {
    if (!m_down) return;
    m_down = false;
    m_releasePending = true;
}

int GeneratedTouchSource::Poll(long, std::span<Touch> out) {
    if (out.empty()) return 0;
    Touch& touch = out[0];
    touch.fingerId = 0;
    touch.position = m_position;
    touch.deltaPosition = m_position - m_reportedPosition;
    if (m_pressPending && !m_reportedDown) {
        // A tap given within one frame still shows its touch before it ends.
        m_pressPending = false;
        touch.deltaPosition = glm::vec2(0.0f);
        touch.phase = TouchPhase::Began;
        m_reportedDown = true;
    } else if (m_releasePending && m_reportedDown) {
        m_releasePending = false;
        touch.phase = TouchPhase::Ended;
        m_reportedDown = false;
        // Pressed again before this lift showed: the new touch begins at the next poll.
        if (m_down) m_pressPending = true;
    } else if (m_reportedDown) {
        touch.phase = m_position == m_reportedPosition ? TouchPhase::Stationary : TouchPhase::Moved;
    } else {
        return 0;
    }
    m_reportedPosition = m_position;
    return 1;
}
