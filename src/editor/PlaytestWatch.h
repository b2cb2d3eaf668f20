// PlaytestWatch: ends a designer's play of a section. Once the level is won
// or the ball dies it waits a moment (so the ending can be seen), then calls
// back; Escape calls back at once.
#pragma once

#include <functional>

#include "platform/core/Component.h"

class PlaytestWatch : public Component {
public:
    /// Seconds of wall time between the level's end and the return.
    static constexpr float RETURN_DELAY = 1.5f;

    void SetOnEnded(std::function<void()> onEnded) { m_onEnded = std::move(onEnded); }
    bool LevelEnded() const { return m_ended; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLevelEnded() { m_ended = true; }
    void Finish();

    std::function<void()> m_onEnded;
    bool m_ended = false;
    bool m_finished = false;
    float m_waited = 0.0f;  // seconds since the end
};
