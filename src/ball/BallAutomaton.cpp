// BallAutomaton: the edge table of the fever and the forwarding of the ball operations.
#include "ball/BallAutomaton.h"

#include "ball/DeadState.h"
#include "ball/FireState.h"
#include "ball/InitialState.h"
#include "ball/SmokeState.h"
#include "ball/VictoryState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// --- lifecycle

void BallAutomaton::Awake() {
    // Pairs each pointer with its log name, so one pass can report every missing state instead of
    // stopping at the first.
    const struct {
        const ABallStateBase* state;
        const char* name;
    } states[] = {{m_initialState, "initial"},
                  {m_smokeState, "smoke"},
                  {m_fireState, "fire"},
                  {m_victoryState, "victory"},
                  {m_deadState, "dead"}};
    bool complete = true;
    for (const auto& s : states) {
        if (s.state) continue;
        GetEngine().log.Error("BallAutomaton on \"" + GetGameObject().Name() + "\": no " + s.name +
                              " state; the ball ignores everything that happens to it");
        complete = false;
    }
    // Checked after the loop so that all gaps are logged. One missing state is enough to leave the
    // automaton without edges, because a partial table could lead to a null target.
    if (!complete) return;  // no current state: every operation does nothing

    currentState = m_initialState;  // the initial state has no entry action to run
    // Each edge reads source, event, target. An event moves the automaton only where the current
    // state has an edge for it.
    AddEdge(m_smokeState, InitialState::RESET, m_initialState);
    AddEdge(m_fireState, InitialState::RESET, m_initialState);
    AddEdge(m_deadState, InitialState::RESET, m_initialState);
    AddEdge(m_victoryState, InitialState::RESET, m_initialState);
    // The same event has two outcomes: it kills the plain ball, but from smoke or fire it only
    // costs the fever. For example, FIRSTCHECKPOINT, SECONDCHECKPOINT and DEATHBLOCKHITTED lead
    // from initial through smoke and fire back to initial; another DEATHBLOCKHITTED then leads to
    // dead.
    AddEdge(m_initialState, SmokeState::DEATHBLOCKHITTED, m_deadState);
    AddEdge(m_initialState, InitialState::FIRSTCHECKPOINT, m_smokeState);
    AddEdge(m_smokeState, SmokeState::SECONDCHECKPOINT, m_fireState);
    AddEdge(m_smokeState, SmokeState::DEATHBLOCKHITTED, m_initialState);
    AddEdge(m_fireState, SmokeState::DEATHBLOCKHITTED, m_initialState);
    // The dead state gets no such edge, so a finish cannot turn a death into a win; RESET is its
    // one way out.
    AddEdge(m_initialState, VictoryState::LEVELCOMPLETED, m_victoryState);
    AddEdge(m_smokeState, VictoryState::LEVELCOMPLETED, m_victoryState);
    AddEdge(m_fireState, VictoryState::LEVELCOMPLETED, m_victoryState);
}

// --- ball operations

void BallAutomaton::CheckpointPassed() {
    if (currentState) currentState->CheckpointPassed();
}

void BallAutomaton::LevelCompleted() {
    if (currentState) currentState->LevelCompleted();
}

void BallAutomaton::CollideWithNeutralBlock(GameObject& block) {
    if (currentState) currentState->CollideWithNeutralBlock(block);
}

void BallAutomaton::CollideWithDeathBlock(GameObject& block) {
    if (currentState) currentState->CollideWithDeathBlock(block);
}

void BallAutomaton::Restore() {
    if (currentState) currentState->Restore();
}

// --- reading

bool BallAutomaton::IsInFireState() const {
    // The null test matters when the fire state was never set: Awake then leaves no current state,
    // and comparing two null pointers would report a fire.
    return m_fireState && currentState == m_fireState;
}
