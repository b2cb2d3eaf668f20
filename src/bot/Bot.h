// Bot: a stand-in player. It plays through the same touch path as a finger
// (it moves a generated finger; it never sets a physics value) and sees what
// a player sees: the level's whole blocks, the passed checkpoints, the ball,
// its fever and which window is up.
//
// Each frame, after the game has moved, it decides the finger for the next
// frame: it taps through the windows (start, next, retry), and while playing
// it keeps one finger down and steers: it plans the cheapest way up through
// the gaps, minding the fever (in smoke it keeps clear of every block to
// light fire at the next checkpoint, in fire it smashes through, and it gives
// death blocks a wide berth), then drags so that gravity pulls the ball
// towards a point a little way along the plan.
//
// Strength 0..1 stands in for weaker and stronger players: how many rows
// ahead it plans, how often it looks, how fast it dares to go, and how much
// its hand shakes and rests. Its randomness is its own, drawn from the run's
// seed, so the game's draws are those of a run without the bot.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "bot/LevelGrid.h"
#include "bot/PathPlanner.h"
#include "platform/core/Component.h"

class ABallStateBase;
class BallAutomaton;
class BallTracker;
class Block;
class BlockPool;
class GeneratedTouchSource;
class Physics2D;
class LevelSetting;
class Rigidbody2D;
class TouchDownButton;

class Bot : public Component {
public:
    /// What the bot's eyes and hands reach; none owned.
    struct Senses {
        GeneratedTouchSource* finger = nullptr;
        const LevelSetting* settings = nullptr;
        const BallTracker* tracker = nullptr;
        const BlockPool* neutralBlocks = nullptr;
        const BlockPool* deathBlocks = nullptr;
        const Rigidbody2D* ball = nullptr;
        const BallAutomaton* ballAutomaton = nullptr;
        const ABallStateBase* smoke = nullptr;  // to tell the fever by the ball's look
        const ABallStateBase* fire = nullptr;
        const TouchDownButton* startButton = nullptr;
        const TouchDownButton* nextButton = nullptr;
        const TouchDownButton* retryButton = nullptr;
    };
    /// How the controls answer, as a practised player knows them.
    struct Feel {
        float maxDragWidth = 1.0f;  // screen widths: each steering component stays within half of it
        float gravityPerSteer = 50.0f;  // units/s^2 per screen width of steering
        float damping = 2.0f;  // 1/s, the ball's usual linear damping while climbing
        float topMargin = 0.0f;  // viewport share at the top where touches are refused
    };

    // --- assembly (before the scene starts)
    void SetSenses(const Senses& senses) { m_senses = senses; }
    void SetFeel(const Feel& feel) { m_feel = feel; }
    /// 0: a hesitant beginner; 1: a sharp player. Clamped to 0..1.
    void SetStrength(float strength);
    float Strength() const { return m_strength; }
    /// The level as the bot saw it at its last look.
    const LevelGrid& Picture() const { return m_grid; }

    // --- hooks
    void Awake() override;
    /// Decides the finger for the next frame.
    void LateUpdate() override;

private:
    enum class Hands { Idle, Tapping, Steering };

    void PressButtons(bool startLive, bool resultLive);
    void Steer();
    void SeeLevel();
    Fever SeeFever() const;
    /// The farthest cell of the plan, a few steps on, that the ball can reach in a straight line.
    glm::vec2 Aim(glm::vec2 ball, int length) const;
    /// True when the ball can roll straight from `from` to `to`; with `berth`, also well clear of death blocks.
    bool ClearLine(glm::vec2 from, glm::vec2 to, Fever fever, bool berth) const;
    /// The aim moved off nearby death blocks, within its cell.
    glm::vec2 AwayFromDeath(glm::vec2 target) const;
    /// 0..1: how close the nearest death block is.
    float DeathNearby(glm::vec2 position) const;
    glm::vec2 FingerFor(glm::vec2 steering) const;
    /// -1..1 from the bot's own generator.
    float Shake();
    /// The middle of the touch area, where every touch begins.
    glm::vec2 Home() const;

    Senses m_senses;
    Feel m_feel;
    float m_strength = 1.0f;

    Hands m_hands = Hands::Idle;
    int m_wait = 0;            // frames before the hands act again
    int m_thinkIn = 0;         // frames before the next look at the level
    int m_lapse = 0;           // frames the hand still rests, looking away
    glm::vec2 m_steering{0.0f};  // screen widths, the steering the finger holds
    glm::vec2 m_aim{0.0f};     // level frame
    bool m_hasAim = false;

    // What a look depends on: the level's measures, the passed checkpoints,
    // and each pooled block (neutral ones first), standing or not, and where.
    struct Sight {
        int width, height, edges, passed;
        float finish;
        std::size_t neutralCount;
        bool operator==(const Sight&) const = default;
    };
    struct Glimpse {
        const Block* block;
        bool solid;
        glm::vec3 position;  // world, while solid
        bool operator==(const Glimpse&) const = default;
    };
    // When the blocks were last glanced at: the world's stamp of its static
    // colliders and how many blocks each pool had handed out.
    struct BlocksSeen {
        const Physics2D* physics;
        std::uint64_t stamp;
        std::size_t neutral, death;
        bool operator==(const BlocksSeen&) const = default;
    };
    const Physics2D* m_physics = nullptr;  // the world the blocks stand in, if any
    Sight m_sight{};
    BlocksSeen m_blocks{};
    std::vector<Glimpse> m_glimpses;
    bool m_hasSeen = false;
    LevelGrid m_grid;  // the level as last seen
    LevelGrid m_seen;  // scratch, drawn when a look finds a change, then compared with m_grid
    PathPlanner m_planner;
    std::array<glm::ivec2, 96> m_path{};
    int m_pathLength = 0;
    std::uint64_t m_noise = 0x9e3779b97f4a7c15ull;  // the hand's own shake, independent of the game's generator
};
