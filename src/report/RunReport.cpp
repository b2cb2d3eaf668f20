// RunReport: listens to the game and writes one JSON line per event.
#include "report/RunReport.h"

#include <algorithm>
#include <cmath>

#include "ball/BallAutomaton.h"
#include "ball/BallTracker.h"
#include "ball/DeadState.h"
#include "ball/LevelCollisionHandler.h"
#include "flow/GameManager.h"
#include "level/Block.h"
#include "level/LevelBuilder.h"
#include "level/LevelGeometry.h"
#include "level/Section.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/PlayerDataManager.h"
#include "report/JsonLineWriter.h"

// --- lifecycle

void RunReport::Awake() {
    // Without an output the component stays in the scene but OnEnable subscribes nothing, so the
    // missing writer is reported once here and not at each event.
    if (!m_src.out) GetEngine().log.Error("RunReport: no output; nothing is written");
}

void RunReport::OnEnable() {
    // The handlers use m_src.out without testing it; they can because they are put on the lists
    // only when there is an output.
    if (m_src.out) Subscribe(true);
}
void RunReport::OnDisable() { Subscribe(false); }

void RunReport::OnDestroy() {
    // Does nothing if OnDisable has already run. The writer is not owned, so it is flushed here
    // but not closed.
    Subscribe(false);
    if (m_src.out) m_src.out->Flush();
}

namespace {
/// Puts `handler` of `report` on `event`'s list, or takes it off.
template <auto Handler, typename Event>
void Hook(Event& event, RunReport* report, bool on) {
    // The handler is a template argument, so the same member function must be named to take it off
    // the list again.
    if (on) event.template Subscribe<Handler>(report);
    else event.template Unsubscribe<Handler>(report);
}
}  // namespace

void RunReport::Subscribe(bool on) {
    // Makes repeated calls harmless: OnDisable followed by OnDestroy unsubscribes once.
    if (on == m_subscribed) return;
    m_subscribed = on;
    // One list serves both directions, so a hook added here is also removed. Sources that are null
    // are skipped, and their events simply give no lines.
    auto hookAll = [this](bool subscribe) {
        if (m_src.manager) Hook<&RunReport::OnGameStateEntered>(m_src.manager->OnStateEntered, this, subscribe);
        if (m_src.ballAutomaton)
            Hook<&RunReport::OnBallStateEntered>(m_src.ballAutomaton->OnStateEntered, this, subscribe);
        if (m_src.collision) {
            Hook<&RunReport::OnNeutralBlock>(m_src.collision->OnNeutralBlockCollision, this, subscribe);
            Hook<&RunReport::OnDeathBlock>(m_src.collision->OnDeathBlockCollision, this, subscribe);
            Hook<&RunReport::OnRadialExplosion>(m_src.collision->OnRadialExplosion, this, subscribe);
        }
        if (m_src.playerData) Hook<&RunReport::OnSaved>(m_src.playerData->OnSaved, this, subscribe);
        // From here on the events belong to classes, not to a source object, so they need no null
        // test. A handler left on such a list would still be called after this component is gone.
        Hook<&RunReport::OnBlockExploded>(Block::OnExploded, this, subscribe);
        Hook<&RunReport::OnCheckpointScored>(PlayerDataManager::OnCheckpointPassed, this, subscribe);
        Hook<&RunReport::OnScoreChanged>(PlayerDataManager::OnPartialScoreUpdated, this, subscribe);
        Hook<&RunReport::OnScoreChanged>(PlayerDataManager::OnScoreUpdated, this, subscribe);
        Hook<&RunReport::OnPlayerDead>(DeadState::OnPlayerDead, this, subscribe);
    };
    // Off every list first: a handler is on each list at most once.
    hookAll(false);
    if (on) hookAll(true);
}

// --- the frame's end

void RunReport::LateUpdate() {
    if (!m_src.out) return;
    if (m_wonPending && m_src.playerData) {
        // Banking a win ends within the frame (the record moves last), so it is written here.
        m_wonPending = false;
        Line("won");
        // Banking has already raised the level, so the one just won is one lower: after winning
        // level 4, Level() is 5 and the line says 4.
        m_src.out->Int("level", m_src.playerData->Level() - 1);
        m_src.out->Int("score", m_src.playerData->Score());
        m_src.out->Int("record", m_src.playerData->Record());
        m_src.out->Float("seconds", GetEngine().clock.Time() - m_attemptStart);
        End();
    }
    const long frame = GetEngine().clock.FrameCount();
    // The first test also keeps zero out of the remainder. With 10, the ball is sampled on frames
    // 10, 20, 30 and so on.
    if (m_sampleEvery > 0 && frame % m_sampleEvery == 0 && m_src.ballBody && m_src.ballAutomaton) {
        Line("ball");
        m_src.out->String("state", BallStateName(m_src.ballAutomaton->CurrentState()));
        m_src.out->Vec2("position", m_src.ballBody->Position());
        m_src.out->Vec2("velocity", m_src.ballBody->Velocity());
        m_src.out->Vec2("gravity", m_src.physics ? m_src.physics->Gravity() : glm::vec2(0.0f));
        End();
    }
    // This frame's contacts become last frame's. Only the count is reset; entries beyond it are
    // stale and NewContact does not look at them.
    m_wasTouched = m_touched;
    m_wasTouchedCount = m_touchedCount;
    m_touchedCount = 0;
}

void RunReport::OnApplicationPause(bool paused) {
    if (!m_src.out) return;
    Line("pause");
    m_src.out->Bool("paused", paused);
    End();
}

// --- handlers

void RunReport::OnGameStateEntered(AGameManagerStateBase& state) {
    if (&state == m_src.playing) {
        // Must come before Line below: the writer holds a single line, and beginning the level
        // line inside another would discard the first. The level line therefore precedes the
        // "playing" one.
        if (m_levelPending) WriteLevel();
        m_levelPending = false;
        // The "seconds" of both the won and the dead line count from here.
        m_attemptStart = GetEngine().clock.Time();
        // A death in this attempt must not be blamed on a block touched in an earlier one.
        m_hasKiller = false;
    }
    Line("game_state");
    m_src.out->String("state", GameStateName(&state));
    End();
    if (&state == m_src.preGame) m_levelPending = true;
    // Only noted here; LateUpdate writes the won line once the score, level and record have been
    // banked.
    if (&state == m_src.won) m_wonPending = true;
}

void RunReport::OnBallStateEntered(ABallStateBase& state) {
    Line("ball_state");
    m_src.out->String("state", BallStateName(&state));
    End();
}

void RunReport::OnNeutralBlock(GameObject& block) {
    // A contact that lasts over several frames is reported here again and again; NewContact lets
    // only its first frame through.
    if (NewContact(&block)) WriteBlock("hit", block, false);
}

void RunReport::OnDeathBlock(GameObject& block) {
    if (!NewContact(&block)) return;
    WriteBlock("hit", block, true);
    m_hasKiller = true;
    // The cell is kept rather than the block, so the dead line does not depend on the block still
    // existing.
    CellOf(glm::vec2(block.GetTransform().Position()), m_killerSection, m_killerColumn, m_killerRow);
}

void RunReport::OnBlockExploded(Block& block) {
    // Breaks do not pass through NewContact; each explosion event gives one line.
    WriteBlock("broken", block.GetGameObject(), block.GetBlockType() == Block::BlockType::Death);
}

void RunReport::OnRadialExplosion(int blocks) {
    Line("explosion");
    m_src.out->Int("blocks", blocks);
    End();
}

void RunReport::OnCheckpointScored(int points) {
    Line("checkpoint");
    // The tracker moves to the next checkpoint after its event: this is still the one passed.
    m_src.out->Int("index", m_src.tracker ? m_src.tracker->NextCheckpointIndex() : -1);
    m_src.out->Int("points", points);
    End();
}

// Serves both the partial and the banked score event. The value passed is ignored, because
// WriteScore reads attempt, score and record from the player data.
void RunReport::OnScoreChanged(int) { WriteScore(); }

void RunReport::OnPlayerDead() {
    Line("dead");
    m_src.out->Int("level", m_src.playerData ? m_src.playerData->Level() : 0);
    m_src.out->Float("seconds", GetEngine().clock.Time() - m_attemptStart);
    // "section" and "cell" are present only when a death block was touched during this attempt, so
    // a reader of the file must not expect them on every dead line.
    if (m_hasKiller) {
        m_src.out->String("killer", "death block");
        m_src.out->Int("section", m_killerSection);
        m_src.out->IntPair("cell", m_killerColumn, m_killerRow);
    } else {
        m_src.out->String("killer", "unknown");
    }
    End();
}

void RunReport::OnSaved(bool written, std::string_view error) {
    Line("save");
    m_src.out->Bool("written", written);
    if (!written) m_src.out->String("error", error);
    End();
}

// --- writing

void RunReport::Line(std::string_view event) {
    // Begins the object with the three members common to all events. The caller adds its own and
    // must call End before another Line, since Begin throws away an unfinished line.
    if (!m_src.out) return;
    const Clock& clock = GetEngine().clock;
    m_src.out->Begin();
    m_src.out->Int("frame", clock.FrameCount());
    m_src.out->Float("t", clock.Time());
    m_src.out->String("event", event);
}

void RunReport::End() {
    if (m_src.out) m_src.out->End();
}

void RunReport::WriteLevel() {
    if (!m_src.out) return;
    Line("level");
    m_src.out->Int("level", m_src.playerData ? m_src.playerData->Level() : 0);
    // If the names do not fit the writer's 4096 bytes, the whole array is dropped and the seed
    // after it too, leaving frame, t, event and level. Without a builder the array is empty.
    m_src.out->BeginArray("sections");
    if (m_src.builder)
        for (const Section* section : m_src.builder->BuiltSections()) m_src.out->ArrayString(section->Name);
    m_src.out->EndArray();
    m_src.out->Int("seed", static_cast<long long>(GetEngine().random.SeedUsed()));
    End();
}

void RunReport::WriteScore() {
    if (!m_src.out || !m_src.playerData) return;
    Line("score");
    m_src.out->Int("attempt", m_src.playerData->CurrentLevelPoints());
    m_src.out->Int("score", m_src.playerData->Score());
    m_src.out->Int("record", m_src.playerData->Record());
    End();
}

void RunReport::WriteBlock(std::string_view event, const GameObject& block, bool death) {
    if (!m_src.out) return;
    // CellOf leaves these untouched when there are no settings, and the line then says section 0,
    // cell [0,0].
    int section = 0, column = 0, row = 0;
    CellOf(glm::vec2(block.GetTransform().Position()), section, column, row);
    Line(event);
    m_src.out->String("kind", death ? "death" : "neutral");
    m_src.out->Int("section", section);
    m_src.out->IntPair("cell", column, row);
    End();
}

void RunReport::CellOf(glm::vec2 position, int& section, int& column, int& row) const {
    if (!m_src.settings) return;
    const LevelGeometry::Cell cell = LevelGeometry(*m_src.settings).CellAt(position);
    section = cell.section;
    column = cell.column;
    row = cell.row;
}

// Keeps two lists, this frame's blocks and last frame's. A block touched in frames 5, 6 and 7 is
// new in 5 only; if it is left alone in 8 and touched in 9, it is new again.
bool RunReport::NewContact(const GameObject* block) {
    const auto touched = m_touched.begin() + static_cast<std::ptrdiff_t>(m_touchedCount);
    // Two contacts with the same block within one frame count as one.
    if (std::find(m_touched.begin(), touched, block) != touched) return false;
    // Stored even when the block turns out not to be new: the next frame compares with this list,
    // and a lasting contact missing from it would be reported as a fresh hit. The list holds at
    // most 32 blocks.
    if (m_touchedCount < kContacts) m_touched[m_touchedCount++] = block;
    const auto was = m_wasTouched.begin() + static_cast<std::ptrdiff_t>(m_wasTouchedCount);
    return std::find(m_wasTouched.begin(), was, block) == was;
}

std::string_view RunReport::GameStateName(const AGameManagerStateBase* state) const {
    // States are told apart by address, against the pointers given in Sources. The returned words
    // go into the file, so changing one changes the format its readers rely on.
    if (state == m_src.preGame) return "pregame";
    if (state == m_src.playing) return "playing";
    if (state == m_src.won) return "won";
    if (state == m_src.lost) return "lost";
    return "unknown";
}

std::string_view RunReport::BallStateName(const ABallStateBase* state) const {
    // Used both for state changes and for the sampled ball, so the two kinds of line name a state
    // alike.
    if (state == m_src.initial) return "initial";
    if (state == m_src.smoke) return "smoke";
    if (state == m_src.fire) return "fire";
    if (state == m_src.victory) return "victory";
    if (state == m_src.dead) return "dead";
    return "unknown";
}
