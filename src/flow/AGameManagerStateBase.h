// AGameManagerStateBase: a state of the game-flow automaton, a component on
// the GameManager's own scene object.
//
// Every operation does nothing here; each game state overrides what it
// answers. A subclass that overrides Awake calls this one first, since it
// finds the game manager.
#pragma once

#include "flow/IGameManager.h"
#include "foundation/IState.h"
#include "platform/core/Component.h"

class GameManager;

class AGameManagerStateBase : public Component, public IState, public IGameManager {
public:
    // --- the automaton's calls
    void OnEnter() override {}
    void OnExit() override {}
    void OnUpdate() override {}
    /// Asks the game manager to take the transition for `e`.
    void CastEvent(const AutomatonEvent& e) final;

    // --- the player's commands, forwarded by the game manager while this state is current
    void StartLevel() override {}
    void RetryLevel() override {}
    void NextLevel() override {}

protected:
    /// Finds the game manager on the same scene object (an error in the log if there is none).
    void Awake() override;

    GameManager* gameManager = nullptr;
};
