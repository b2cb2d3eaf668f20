// AInterpolator: run start, the per-frame step, pause and resume.
#include "foundation/AInterpolator.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// --- running

void AInterpolator::Begin(Direction direction, float delay, LoopType param) {
    if (direction != Direction::Forward && direction != Direction::Backward)
        throw std::invalid_argument("AInterpolator::Begin: unknown direction");
    // Checked before anything is stored, so a failed Begin leaves a run in progress untouched.
    if (m_duration == 0.0f) throw InvalidDurationException();
    m_delay = delay;
    m_loopType = param;
    Interpolate(static_cast<float>(static_cast<int>(direction)));
}

void AInterpolator::Interpolate(float startingVal) {
    if (m_duration == 0.0f) throw InvalidDurationException();
    m_startingTime = Now();
    m_pausedTime = 0.0f;
    m_transitionPercentage = 0.0f;
    m_delayTimer = 0.0f;
    m_startingValue = startingVal;
    m_isInterpolating = true;  // a pause in force stays in force: Unpause still adds its span
    OnInitialize(startingVal);
}

void AInterpolator::Pause() {
    if (!m_isInterpolating) return;
    m_isInterpolating = false;
    m_isPaused = true;
    m_startingPausedTime = Now();
}

void AInterpolator::Unpause() {
    if (!m_isPaused) return;
    m_isInterpolating = true;
    m_isPaused = false;
    m_pausedTime += Now() - m_startingPausedTime;
}

float AInterpolator::Now() const {
    return GetEngine().clock.Time();
}

// --- the per-frame step

void AInterpolator::Update() {
    if (!m_isInterpolating) return;
    const float now = Now();

    // The frame on which the delay runs out only notes it; the run moves from the next one.
    if (m_delayTimer < m_delay) {
        m_delayTimer = now - m_startingTime;
        return;
    }

    if (m_transitionPercentage < 1.0f) {
        // A duration set to 0 during the run ends it rather than dividing by 0.
        const float p =
            m_duration == 0.0f
                ? 1.0f
                : std::clamp((now - (m_startingTime + m_delay) - m_pausedTime) / m_duration, 0.0f, 1.0f);
        m_transitionPercentage = p;
        OnInterpolate(m_filter.Evaluate(Abs(m_startingValue - p)));
        return;
    }

    // The run reached its end on an earlier frame (or was skipped).
    switch (m_loopType) {
        case LoopType::Reverse:
            RestartLoop(Abs(m_startingValue - 1.0f));
            break;
        case LoopType::Repeat:
            RestartLoop(Abs(m_startingValue));
            break;
        default:
            m_isInterpolating = false;
            OnFinalize(Abs(m_startingValue - 1.0f));
            break;
    }
}

void AInterpolator::RestartLoop(float startingVal) {
    try {
        Interpolate(startingVal);
    } catch (const InvalidDurationException& e) {
        // Thrown out of Update it would end the whole frame; the loop stops
        // instead, once, with an error naming the object.
        m_isInterpolating = false;
        GetEngine().log.Error("interpolator on \"" + GetGameObject().Name() +
                              "\" stopped looping: " + e.what());
    }
}
