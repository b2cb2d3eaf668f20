// Bot: eyes on the level and the ball, a planner, and one generated finger.
#include "bot/Bot.h"

#include <algorithm>
#include <cmath>

#include "ball/BallAutomaton.h"
#include "ball/BallTracker.h"
#include "level/Block.h"
#include "level/BlockPool.h"
#include "level/LevelSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/GeneratedTouchSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "ui/TouchDownButton.h"

namespace {
bool Live(const TouchDownButton* button) { return button && button->IsActiveAndEnabled(); }
}  // namespace

void Bot::SetStrength(float strength) {
    m_strength = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 1.0f;
}

// --- each frame

void Bot::LateUpdate() {
    GeneratedTouchSource* finger = m_senses.finger;
    if (!finger) return;
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    const int reaction = 6 + static_cast<int>(std::lround((1.0f - m_strength) * 18.0f));
    const bool startLive = Live(m_senses.startButton);
    const bool resultLive = Live(m_senses.nextButton) || Live(m_senses.retryButton);
    // While the ball is in play the steering finger stays down; a result
    // window still fading out from the last tap is no reason to lift it.
    const bool ballInPlay = m_senses.ball && m_senses.ball->GetGameObject().ActiveInHierarchy();
    const bool playing = m_hands == Hands::Steering && finger->IsDown() && ballInPlay && !startLive;
    if (!playing && (startLive || resultLive)) {
        if (finger->IsDown()) {  // lift first: only a new touch presses a button
            finger->Release();
            m_hands = Hands::Idle;
            m_wait = reaction;
            return;
        }
        finger->Press(Home());
        if (startLive) {
            // The start touch stays down and becomes the steering finger; steering starts at zero.
            m_hands = Hands::Steering;
            m_steering = glm::vec2(0.0f);
            m_hasAim = false;
            m_thinkIn = 0;
        } else {
            finger->Release();
            m_hands = Hands::Tapping;
            m_wait = reaction;
        }
        return;
    }
    if (m_hands == Hands::Steering && finger->IsDown()) {
        Steer();
    } else if (finger->IsDown()) {
        finger->Release();
        m_hands = Hands::Idle;
    }
}

// --- seeing

void Bot::SeeLevel() {
    const LevelSetting* s = m_senses.settings;
    const int w = s->SectionWidth();
    const int h = s->SectionHeight();
    const int e = s->EdgesHeight();
    const float finish = m_senses.tracker ? m_senses.tracker->FinishLineHeight() : static_cast<float>(e);
    m_grid.Reset(w, static_cast<int>(std::ceil(finish)) + e + 4);
    auto look = [&](const BlockPool* pool, LevelGrid::Cell kind) {
        if (!pool) return;
        for (Block* block : *pool) {
            const Collider2D* collider = block->GetCollider();
            if (!collider || !collider->Enabled()) continue;  // blown up: the way is open
            const glm::ivec2 cell = m_grid.CellAt(glm::vec2(block->GetTransform().Position()));
            m_grid.Set(cell.x, cell.y, kind);
        }
    };
    look(m_senses.neutralBlocks, LevelGrid::Cell::Neutral);
    look(m_senses.deathBlocks, LevelGrid::Cell::Death);
    // A passed checkpoint's bar has closed behind the ball.
    const int passed = m_senses.tracker ? m_senses.tracker->NextCheckpointIndex() : 0;
    for (int k = 0; k < passed; ++k)
        for (int c = 0; c < w; ++c) m_grid.Set(c, e + k * (h + 1), LevelGrid::Cell::Closed);
}

Fever Bot::SeeFever() const {
    const ABallStateBase* state = m_senses.ballAutomaton ? m_senses.ballAutomaton->CurrentState() : nullptr;
    if (state && state == m_senses.fire) return Fever::Fire;
    if (state && state == m_senses.smoke) return Fever::Smoke;
    return Fever::Plain;
}

bool Bot::ClearLine(glm::vec2 from, glm::vec2 to, Fever fever) const {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    if (length < 1e-4f) return true;
    const glm::vec2 side = glm::vec2(-d.y, d.x) / length * 0.42f;  // the ball's radius and a little
    const int steps = static_cast<int>(std::ceil(length / 0.2f));
    for (int i = 0; i <= steps; ++i) {
        const glm::vec2 p = from + d * (static_cast<float>(i) / static_cast<float>(steps));
        for (const glm::vec2 q : {p, p + side, p - side}) {
            if (PathPlanner::Cost(m_grid, m_grid.CellAt(q), fever) < 0.0f) return false;
            if (fever == Fever::Smoke && m_grid.At(m_grid.CellAt(q).x, m_grid.CellAt(q).y) != LevelGrid::Cell::Empty)
                return false;
        }
    }
    return true;
}

glm::vec2 Bot::Aim(glm::vec2 ball, int length) const {
    if (length < 2) return ball + glm::vec2(0.0f, 2.0f);
    const Fever fever = SeeFever();
    const int reach = std::min(length - 1, 2 + static_cast<int>(std::lround(m_strength * 4.0f)));
    for (int j = reach; j > 1; --j) {
        const glm::vec2 target = m_grid.Centre(m_path[static_cast<std::size_t>(j)]);
        if (ClearLine(ball, target, fever)) return target;
    }
    return m_grid.Centre(m_path[1]);
}

// --- steering

void Bot::Steer() {
    const Rigidbody2D* ball = m_senses.ball;
    if (!ball || !m_senses.settings) return;
    const glm::vec2 position = ball->Position();
    const glm::vec2 velocity = ball->Velocity();

    if (--m_thinkIn <= 0 || !m_hasAim) {
        m_thinkIn = 1 + static_cast<int>(std::lround((1.0f - m_strength) * 5.0f));
        SeeLevel();
        const Fever fever = SeeFever();
        const glm::ivec2 cell = m_grid.CellAt(position);
        const float finish = m_senses.tracker ? m_senses.tracker->FinishLineHeight() : 0.0f;
        const int finishRow = static_cast<int>(std::floor(finish + 2.6f));
        const int lookahead = 4 + static_cast<int>(std::lround(m_strength * 10.0f));
        const int goal = std::min(cell.y + lookahead, finishRow);
        m_pathLength = m_planner.Plan(m_grid, cell, goal, 4, fever, m_path);
        m_aim = m_pathLength > 0 ? Aim(position, m_pathLength) : position + glm::vec2(0.0f, 2.0f);
        if (cell.y >= finishRow - 1) m_aim = glm::vec2(0.0f, finish + 6.0f);  // the way is open: go
        m_hasAim = true;
    }

    // Speed towards the aim, and the pull that gets there against the damping.
    const float topSpeed = 2.5f + 4.5f * m_strength;
    glm::vec2 wanted = (m_aim - position) * 2.5f;
    const float speed = glm::length(wanted);
    if (speed > topSpeed) wanted *= topSpeed / speed;
    const glm::vec2 pull = (wanted - velocity) * 4.0f + wanted * m_feel.damping;
    glm::vec2 steering = pull / std::max(m_feel.gravityPerSteer, 1e-3f);

    // A weaker hand shakes.
    auto shake = [this] {
        m_noise ^= m_noise << 13;
        m_noise ^= m_noise >> 7;
        m_noise ^= m_noise << 17;
        return static_cast<float>(m_noise >> 40) / static_cast<float>(1ull << 24) * 2.0f - 1.0f;
    };
    const float tremor = (1.0f - m_strength) * 0.08f;
    steering += glm::vec2(shake(), shake()) * tremor;

    const float limit = 0.49f * m_feel.maxDragWidth;
    m_steering = glm::clamp(steering, glm::vec2(-limit), glm::vec2(limit));
    m_senses.finger->MoveTo(FingerFor(m_steering));
}

// --- the finger

glm::vec2 Bot::Home() const {
    const Screen& screen = GetEngine().screen;
    const float top = (1.0f - m_feel.topMargin) * static_cast<float>(screen.Height());
    return glm::vec2(0.5f * static_cast<float>(screen.Width()), std::min(0.45f * static_cast<float>(screen.Height()), 0.5f * top));
}

glm::vec2 Bot::FingerFor(glm::vec2 steering) const {
    // The steering follows the finger's way from where it went down, in screen widths.
    const Screen& screen = GetEngine().screen;
    const float w = static_cast<float>(screen.Width());
    const float top = (1.0f - m_feel.topMargin) * static_cast<float>(screen.Height());
    const glm::vec2 p = Home() + steering * w;
    return glm::vec2(std::clamp(p.x, 0.0f, w), std::clamp(p.y, 0.0f, top - 1.0f));
}
