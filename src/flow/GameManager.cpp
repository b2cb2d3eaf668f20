// GameManager: the edge table, the first entry and the commands.
#include "flow/GameManager.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// --- lifecycle

void GameManager::Awake() {
    // The chain stops at the first null, so one state is named per run: with m_gameState and
    // m_gameLostState both unset, only m_gameState is logged.
    const char* missing = !m_preGameState    ? "m_preGameState"
                          : !m_gameState     ? "m_gameState"
                          : !m_gameWonState  ? "m_gameWonState"
                          : !m_gameLostState ? "m_gameLostState"
                                             : nullptr;
    if (missing) {
        GetEngine().log.Error("game manager on \"" + GetGameObject().Name() + "\": " + missing +
                              " is not set");
        // Leaves currentState null, which turns Start and the three commands into no-ops.
        return;
    }
    currentState = m_preGameState;
    // Edges are keyed by the event's address, so events with equal contents stay distinct.
    AddEdge(m_preGameState, PreGameState::ONLEVELLOADED, m_gameState);
    AddEdge(m_gameState, GameState::ONLEVELLOST, m_gameLostState);
    AddEdge(m_gameLostState, GameLostState::ONRETRYLEVEL, m_gameState);
    AddEdge(m_gameState, GameState::ONLEVELPASSED, m_gameWonState);
    AddEdge(m_gameWonState, GameWonState::ONNEXTLEVEL, m_preGameState);
}

void GameManager::Start() {
    // With its references set, PreGameState casts during its own entry, so GameState is already
    // current when this returns.
    EnterCurrentState();
}

// --- commands

void GameManager::StartLevel() {
    if (currentState) currentState->StartLevel();
}

void GameManager::RetryLevel() {
    if (currentState) currentState->RetryLevel();
}

void GameManager::NextLevel() {
    if (currentState) currentState->NextLevel();
}
