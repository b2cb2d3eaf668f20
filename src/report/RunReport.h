// RunReport: the run as JSON Lines, for designers' tools. Every line is one
// object with "frame" (frames run so far), "t" (game seconds) and "event";
// the README lists the events and their members, a format kept stable.
//
// It only listens: to the game manager's and the ball automaton's state
// changes, the block contacts and explosions, the scoring and save events and
// the pauses, and (every N frames, if asked) it samples the ball. It holds
// nothing secret: no setting, key or log line reaches the file.
//
// Create it before the game's own objects, so it hears each event before the
// game reacts to it (a hit before the break it causes, a death before the
// lost window); give it its sources before the scene starts.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string_view>

#include "platform/core/Component.h"

class AGameManagerStateBase;
class ABallStateBase;
class BallAutomaton;
class BallTracker;
class Block;
class GameManager;
class GameObject;
class JsonLineWriter;
class LevelBuilder;
class LevelCollisionHandler;
class LevelSetting;
class Physics2D;
class PlayerDataManager;
class Rigidbody2D;

class RunReport : public Component {
public:
    /// What the report listens to and reads; none owned, all outlive the scene.
    struct Sources {
        JsonLineWriter* out = nullptr;
        GameManager* manager = nullptr;
        const AGameManagerStateBase* preGame = nullptr;  // the game states, to name them
        const AGameManagerStateBase* playing = nullptr;
        const AGameManagerStateBase* won = nullptr;
        const AGameManagerStateBase* lost = nullptr;
        BallAutomaton* ballAutomaton = nullptr;
        const ABallStateBase* initial = nullptr;  // the ball states, to name them
        const ABallStateBase* smoke = nullptr;
        const ABallStateBase* fire = nullptr;
        const ABallStateBase* victory = nullptr;
        const ABallStateBase* dead = nullptr;
        PlayerDataManager* playerData = nullptr;
        LevelCollisionHandler* collision = nullptr;
        const BallTracker* tracker = nullptr;
        const LevelBuilder* builder = nullptr;
        const LevelSetting* settings = nullptr;
        const Rigidbody2D* ballBody = nullptr;
        const Physics2D* physics = nullptr;
    };

    // --- assembly (before the scene starts)
    void SetSources(const Sources& sources) { m_src = sources; }
    /// Samples the ball every `frames` frames (0: never).
    void SetSampleEvery(long frames) { m_sampleEvery = frames; }

    // --- hooks
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Writes the pending win, the ball's sample, and ends the frame's contact bookkeeping.
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    // --- handlers
    void OnGameStateEntered(AGameManagerStateBase& state);
    void OnBallStateEntered(ABallStateBase& state);
    void OnNeutralBlock(GameObject& block);
    void OnDeathBlock(GameObject& block);
    void OnBlockExploded(Block& block);
    void OnRadialExplosion(int blocks);
    void OnCheckpointScored(int points);
    void OnScoreChanged(int shown);
    void OnPlayerDead();
    void OnSaved(bool written, std::string_view error);

    // --- writing
    /// Begins a line with frame, t and event.
    void Line(std::string_view event);
    void End();
    void WriteLevel();
    void WriteScore();
    void WriteBlock(std::string_view event, const GameObject& block, bool death);
    /// Section index and the cell within it of a block at level-frame `position`.
    void CellOf(glm::vec2 position, int& section, int& column, int& row) const;
    std::string_view GameStateName(const AGameManagerStateBase* state) const;
    std::string_view BallStateName(const ABallStateBase* state) const;
    /// True the first frame a block is touched; lasting contacts are one hit.
    bool NewContact(const GameObject* block);
    void Subscribe(bool on);

    Sources m_src;
    long m_sampleEvery = 0;
    bool m_subscribed = false;
    bool m_levelPending = false;  // a pre-game entry builds a level: written when play begins
    bool m_wonPending = false;    // the win is banked within the frame: written at its end
    float m_attemptStart = 0.0f;  // game seconds when the play state was entered

    // the last death block touched: what a death is blamed on
    bool m_hasKiller = false;
    int m_killerSection = 0, m_killerColumn = 0, m_killerRow = 0;

    static constexpr std::size_t kContacts = 32;
    std::array<const GameObject*, kContacts> m_touched{};      // this frame
    std::array<const GameObject*, kContacts> m_wasTouched{};   // last frame
    std::size_t m_touchedCount = 0, m_wasTouchedCount = 0;
};
