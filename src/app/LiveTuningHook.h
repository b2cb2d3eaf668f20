// LiveTuningHook: the live tuning's foothold in the game's scene. It shows
// on screen the change that was refused (its "file: path: problem" lines)
// or, for a few seconds, what was taken; and when good data waits and the
// game has just built its next level (the won state gave way to play), it
// asks for the game to be assembled from the new data.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

class GameManager;
class Gui;
class LiveTuning;

class LiveTuningHook : public Component {
public:
    static constexpr float STATUS_SECONDS = 4.0f;  // how long a status stays on screen

    /// `won` and `playing` are the game manager's won and play states; none is owned.
    void SetReferences(LiveTuning* live, const GameManager* manager, const void* won, const void* playing);
    /// Called once, when the new data is due.
    void SetOnApply(std::function<void()> onApply) { m_onApply = std::move(onApply); }

    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    LiveTuning* m_live = nullptr;
    const GameManager* m_manager = nullptr;
    const void* m_won = nullptr;
    const void* m_playing = nullptr;
    const void* m_previous = nullptr;  // the manager's state at the last frame
    std::function<void()> m_onApply;
    bool m_applied = false;
    Gui* m_gui = nullptr;
    int m_revision = -1;      // of the live tuning, when the text was made
    std::string m_text;       // what the notice shows
    bool m_problem = false;   // the text is a refused change (shown until it is mended)
    float m_statusAge = 0.0f;  // seconds the status has been shown
};
