// GameState: the game flow's state while a level is played.
//
// Entry shows the main-menu window with steering reset but off; the start
// command hides it and lets the drags steer. While current, it listens for
// the finished level (on to GameWonState) and the ball's death (on to
// GameLostState); exit switches steering off and stops listening.
//
// The main menu waits while a result window is still fading out, so the two
// windows' texts never stand on top of each other. A main menu with a
// CanvasFader fades in and takes the start command only once it is whole.
#pragma once

#include "flow/AGameManagerStateBase.h"
#include "foundation/AutomatonEvent.h"
#include "platform/core/Routine.h"

class AudioManager;
class CanvasFader;
class GameController;
class GameObject;

class GameState : public AGameManagerStateBase {
public:
    /// The ball crossed the finish: the level is won.
    static inline const AutomatonEvent ONLEVELPASSED{""};
    /// The ball died: the level is lost.
    static inline const AutomatonEvent ONLEVELLOST{""};

    struct References {
        GameObject* m_mainMenuWindow = nullptr;  // shown while the level waits for the start command
        GameController* m_gameController = nullptr;
        AudioManager* m_audioManager = nullptr;
        // optional: the result windows the main menu waits for
        CanvasFader* m_gameWonWindow = nullptr;
        CanvasFader* m_gameLostWindow = nullptr;
    };
    void SetReferences(const References& references) { m_refs = references; }

    void Awake() override;
    void OnEnter() override;
    void OnExit() override;
    void StartLevel() override;

private:
    void OnLevelPassed();
    void OnPlayerDead();
    /// Shows the main menu as soon as no result window can be seen.
    Routine ShowMainMenuWhenClear();
    bool ResultWindowShowing() const;

    References m_refs;
    bool m_ready = false;
    RoutineHandle m_showingMainMenu;
};
