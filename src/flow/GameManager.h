// GameManager: the game-flow automaton: pre-game, playing, won and lost.
//
// Its four states are components on its own scene object, set by the
// composition root before the scene starts. In Awake it makes the pre-game
// state current and builds its edge table; in Start (before the first frame)
// it enters that state directly, with no exit and no event. From then on it
// moves only when a state casts an event. The player's commands go to the
// current state, which decides what they do.
#pragma once

#include "flow/AGameManagerStateBase.h"
#include "flow/GameLostState.h"
#include "flow/GameState.h"
#include "flow/GameWonState.h"
#include "flow/IGameManager.h"
#include "flow/PreGameState.h"
#include "foundation/AAutomatonBase.h"

class GameManager : public AAutomatonBase<AGameManagerStateBase, IGameManager>, public IGameManager {
public:
    // --- the states, set by the composition root before the scene starts
    void SetPreGameState(PreGameState* state) { m_preGameState = state; }
    void SetGameState(GameState* state) { m_gameState = state; }
    void SetGameWonState(GameWonState* state) { m_gameWonState = state; }
    void SetGameLostState(GameLostState* state) { m_gameLostState = state; }

    // --- the player's commands, each answered by the current state
    void StartLevel() final;
    void RetryLevel() final;
    void NextLevel() final;

protected:
    // --- lifecycle
    /// The pre-game state becomes current and the five edges are added; a
    /// missing state is logged as an error and leaves the automaton without any.
    void Awake() override;
    /// Enters the pre-game state.
    void Start() override;

private:
    PreGameState* m_preGameState = nullptr;
    GameState* m_gameState = nullptr;
    GameWonState* m_gameWonState = nullptr;
    GameLostState* m_gameLostState = nullptr;
};
