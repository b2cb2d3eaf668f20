// PreGameState: the game flow's first state, in which a level is made ready.
//
// Entry: a random colour theme, the ball at the start, a level generated for
// the player's level number and built, steering off, the camera following,
// the level number shown, the note scale from its first note; then on to
// GameState before the entry returns.
#pragma once

#include "flow/AGameManagerStateBase.h"
#include "foundation/AutomatonEvent.h"

class AudioManager;
class Ball;
class Follow;
class GameController;
class LevelBuilder;
class LevelProgressionUI;
class PlayerDataManager;
class SectionDatabase;
class ThemeManager;

class PreGameState : public AGameManagerStateBase {
public:
    /// The level has been built: on to playing it.
    static inline const AutomatonEvent ONLEVELLOADED{""};

    /// What the state drives; every one must be set before the scene starts.
    struct References {
        GameController* m_gameController = nullptr;
        LevelBuilder* m_levelBuilder = nullptr;
        Ball* m_ball = nullptr;
        Follow* m_cameraFollow = nullptr;
        LevelProgressionUI* m_progressionUI = nullptr;
        PlayerDataManager* m_dataManager = nullptr;
        ThemeManager* m_themeManager = nullptr;
        const SectionDatabase* m_databse = nullptr;
        AudioManager* m_audioManager = nullptr;
    };
    void SetReferences(const References& references) { m_refs = references; }

    void Awake() override;
    void OnEnter() override;

private:
    References m_refs;
    bool m_ready = false;
};
