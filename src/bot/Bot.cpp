// Bot: eyes on the level and the ball, a planner, and one generated finger.
#include "bot/Bot.h"

#include <algorithm>
#include <cmath>

#include "ball/BallAutomaton.h"
#include "ball/BallTracker.h"
#include "level/Block.h"
#include "level/BlockPool.h"
#include "level/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/GeneratedTouchSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/TouchDownButton.h"

namespace {
/// A button takes a tap once its window is on and shown in full.
bool Live(const TouchDownButton* button) {
    return button && button->IsActiveAndEnabled() && CanvasGroup::CombinedAcceptsInput(button->GetGameObject());
}
}  // namespace

void Bot::SetStrength(float strength) {
    m_strength = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 1.0f;
}

void Bot::Awake() {
    // Its own generator, drawn from the run's seed: the game's draws stay as they would be without the bot.
    m_noise ^= GetEngine().random.SeedUsed() * 0xbf58476d1ce4e5b9ull;
    if (m_noise == 0) m_noise = 1;
    m_physics = GetEngine().Get<Physics2D>();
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
    const LevelGeometry geometry(*s);
    const int w = s->SectionWidth();
    const int h = s->SectionHeight();
    const int e = s->EdgesHeight();
    const float finish = m_senses.tracker ? m_senses.tracker->FinishLineHeight() : geometry.EmptyFinishLineY();
    const int passed = m_senses.tracker ? m_senses.tracker->NextCheckpointIndex() : 0;

    // A glance first: which blocks stand where. Only when something differs
    // from the last look is the grid drawn again (and the plan redone).
    Sight sight{w, h, e, passed, finish, 0};
    // A standing block is a static collider in the physics world, and the
    // world tells when any of those came, went or moved: while it tells of
    // nothing and the pools hand out as many blocks as before, the blocks
    // stand as they stood and need no glance.
    const Physics2D* physics = m_physics;
    const BlocksSeen blocks{physics, physics ? physics->StaticCollidersStamp() : 0,
                            m_senses.neutralBlocks ? m_senses.neutralBlocks->PooledCount() : 0,
                            m_senses.deathBlocks ? m_senses.deathBlocks->PooledCount() : 0};
    if (m_hasSeen && physics && blocks == m_blocks) {
        sight.neutralCount = m_sight.neutralCount;
        if (sight == m_sight) return;
    }
    m_blocks = blocks;
    bool same = m_hasSeen;
    std::size_t n = 0;
    auto glance = [&](const BlockPool* pool) {
        if (!pool) return;
        for (Block* block : *pool) {
            const Collider2D* collider = block->GetCollider();
            const bool solid = collider && collider->Enabled();  // off: blown up, the way is open
            const Glimpse g{block, solid, solid ? block->GetTransform().Position() : glm::vec3(0.0f)};
            if (n == m_glimpses.size()) {
                m_glimpses.push_back(g);
                same = false;
            } else if (!(m_glimpses[n] == g)) {
                m_glimpses[n] = g;
                same = false;
            }
            ++n;
        }
    };
    glance(m_senses.neutralBlocks);
    sight.neutralCount = n;
    glance(m_senses.deathBlocks);
    if (n != m_glimpses.size()) {
        m_glimpses.resize(n);
        same = false;
    }
    if (same && sight == m_sight) return;
    m_sight = sight;
    m_hasSeen = true;

    // Drawn afresh into m_seen; the grid takes it if it differs.
    m_seen.Reset(w, static_cast<int>(std::ceil(finish)) + e + 4);
    for (std::size_t i = 0; i < n; ++i) {
        const Glimpse& g = m_glimpses[i];
        if (!g.solid) continue;
        const glm::ivec2 cell = m_seen.CellAt(glm::vec2(g.position));
        m_seen.Set(cell.x, cell.y, i < sight.neutralCount ? LevelGrid::Cell::Neutral : LevelGrid::Cell::Death);
    }
    // A passed checkpoint's bar has closed behind the ball.
    for (int k = 0; k < passed; ++k)
        for (int c = 0; c < w; ++c) m_seen.Set(c, geometry.CheckpointRowBottom(k), LevelGrid::Cell::Closed);
    m_grid.Adopt(m_seen);
}

Fever Bot::SeeFever() const {
    const ABallStateBase* state = m_senses.ballAutomaton ? m_senses.ballAutomaton->CurrentState() : nullptr;
    if (state && state == m_senses.fire) return Fever::Fire;
    if (state && state == m_senses.smoke) return Fever::Smoke;
    return Fever::Plain;
}

bool Bot::ClearLine(glm::vec2 from, glm::vec2 to, Fever fever, bool berth) const {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    if (length < 1e-4f) return true;
    const glm::vec2 side = glm::vec2(-d.y, d.x) / length;
    const int steps = static_cast<int>(std::ceil(length / 0.2f));
    auto seen = [this](glm::vec2 q) {
        const glm::ivec2 c = m_grid.CellAt(q);
        return m_grid.At(c.x, c.y);
    };
    auto clearAt = [&](int i) {
        const glm::vec2 p = from + d * (static_cast<float>(i) / static_cast<float>(steps));
        // Nearly the ball's width: nothing in the way that stops it or costs the fever.
        // (A cell the planner would never enter is closed, or any block outside fire.)
        for (const glm::vec2 q : {p, p + side * 0.36f, p - side * 0.36f}) {
            const LevelGrid::Cell cell = seen(q);
            if (cell == LevelGrid::Cell::Closed || (fever != Fever::Fire && cell != LevelGrid::Cell::Empty)) return false;
        }
        // A wider berth from death blocks: a touch kills, or ends the fever and soon kills.
        if (berth)
            for (const glm::vec2 q : {p + side * 0.65f, p - side * 0.65f})
                if (seen(q) == LevelGrid::Cell::Death) return false;
        return true;
    };
    // The line is clear when every sample is. Most lines that are not fail
    // at the ball already; and most that are run through open cells only:
    // when no cell that a sample could fall in would stop the line, none
    // will. (The reaches have a margin over the samples' 0.36 and 0.65.)
    if (!clearAt(0)) return false;
    using Cell = LevelGrid::Cell;
    const unsigned death = LevelGrid::Kind(Cell::Death);
    const unsigned stops =
        LevelGrid::Kind(Cell::Closed) | (fever == Fever::Fire ? 0u : LevelGrid::Kind(Cell::Neutral) | death);
    if (m_grid.NoneNear(from, to, 0.4f, stops) && (!berth || m_grid.NoneNear(from, to, 0.7f, death))) return true;
    for (int i = 1; i <= steps; ++i)
        if (!clearAt(i)) return false;
    return true;
}

glm::vec2 Bot::Aim(glm::vec2 ball, int length) const {
    if (length < 2) return ball + glm::vec2(0.0f, 2.0f);
    const Fever fever = SeeFever();
    const int reach = std::min(length - 1, 2 + static_cast<int>(std::lround(m_strength * 4.0f)));
    glm::vec2 target = m_grid.Centre(m_path[1]);
    bool seen = false;
    for (int j = reach; j >= 1 && !seen; --j) {
        const glm::vec2 far = m_grid.Centre(m_path[static_cast<std::size_t>(j)]);
        if (ClearLine(ball, far, fever, true)) {
            target = far;
            seen = true;
        }
    }
    // Without a safe straight line, the next step if it is clear at all;
    // else the ball first settles into the middle of its own cell.
    if (!seen && !ClearLine(ball, target, fever, false)) {
        const glm::vec2 own = AwayFromDeath(m_grid.Centre(m_path[0]));
        if (glm::length(own - ball) > 0.25f) return own;  // once settled, on to the next step
    }
    return AwayFromDeath(target);
}

glm::vec2 Bot::AwayFromDeath(glm::vec2 target) const {
    // Death blocks push the aim off, so it keeps to the middle of the way between them.
    constexpr float kBerth = 1.6f;
    const glm::ivec2 cell = m_grid.CellAt(target);
    glm::vec2 push(0.0f);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const glm::ivec2 c = cell + glm::ivec2(dx, dy);
            if (m_grid.At(c.x, c.y) != LevelGrid::Cell::Death) continue;
            const glm::vec2 away = target - m_grid.Centre(c);
            const float distance = glm::length(away);
            if (distance > 1e-3f && distance < kBerth) push += away / distance * (kBerth - distance) * 0.5f;
        }
    const float size = glm::length(push);
    if (size > 0.45f) push *= 0.45f / size;  // never out of the aimed cell
    // Nor into a block on the other side: the push shrinks until the ball fits there.
    for (int i = 0; i < 3 && glm::length(push) > 1e-3f; ++i) {
        const glm::vec2 edge = target + push + glm::normalize(push) * 0.4f;
        const glm::ivec2 c = m_grid.CellAt(edge);
        if (m_grid.At(c.x, c.y) == LevelGrid::Cell::Empty) break;
        push *= 0.4f;
    }
    const float side = 0.5f * static_cast<float>(m_grid.Width()) - 0.45f;  // where the ball's centre can go
    return glm::vec2(std::clamp(target.x + push.x, -side, side), target.y + push.y);
}

float Bot::DeathNearby(glm::vec2 position) const {
    // 1 with a death block touching the ball's cell, falling to 0 three cells away.
    const glm::ivec2 cell = m_grid.CellAt(position);
    float nearest = 99.0f;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (m_grid.At(cell.x + dx, cell.y + dy) == LevelGrid::Cell::Death)
                nearest = std::min(nearest, glm::length(m_grid.Centre(cell + glm::ivec2(dx, dy)) - position));
    return std::clamp((3.0f - nearest) / 2.5f, 0.0f, 1.0f);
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

    // Speed towards the aim, slower where a slip would be fatal, and the pull
    // that gets there against the damping.
    const float danger = DeathNearby(position);
    const float topSpeed = (3.0f + 5.0f * m_strength) * (1.0f - 0.4f * danger);
    const glm::vec2 error = m_aim - position;
    glm::vec2 wanted(error.x * 4.0f, error.y * 2.5f);
    // Near death blocks the ball lines up with the gap before it climbs on.
    wanted.y *= 1.0f - danger * std::clamp(std::abs(error.x) * 3.0f, 0.0f, 0.85f);
    const float speed = glm::length(wanted);
    if (speed > topSpeed) wanted *= topSpeed / speed;
    const glm::vec2 pull = (wanted - velocity) * (3.0f + 3.0f * m_strength) + wanted * m_feel.damping;
    glm::vec2 steering = pull / std::max(m_feel.gravityPerSteer, 1e-3f);

    // Every hand shakes a little, a weaker one more; and now and then a player
    // looks away for a moment, the finger resting where it was.
    if (m_lapse > 0) {
        --m_lapse;
        return;
    }
    if (0.5f + 0.5f * Shake() < 0.006f + 0.012f * (1.0f - m_strength)) {
        m_lapse = 14 + static_cast<int>(std::lround((1.0f - m_strength) * 16.0f));
        return;
    }
    const float tremor = 0.03f + (1.0f - m_strength) * 0.1f;
    steering += glm::vec2(Shake(), Shake()) * tremor;

    const float limit = 0.49f * m_feel.maxDragWidth;
    m_steering = glm::clamp(steering, glm::vec2(-limit), glm::vec2(limit));
    m_senses.finger->MoveTo(FingerFor(m_steering));
}

float Bot::Shake() {
    m_noise ^= m_noise << 13;
    m_noise ^= m_noise >> 7;
    m_noise ^= m_noise << 17;
    return static_cast<float>(m_noise >> 40) / static_cast<float>(1ull << 24) * 2.0f - 1.0f;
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
