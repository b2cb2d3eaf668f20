// GameState: the game flow's state while a level is played.
#pragma once

#include "flow/AGameManagerStateBase.h"
#include "foundation/AutomatonEvent.h"

class GameState : public AGameManagerStateBase {
public:
    /// The ball crossed the finish: the level is won.
    static inline const AutomatonEvent ONLEVELPASSED{""};
    /// The ball died: the level is lost.
    static inline const AutomatonEvent ONLEVELLOST{""};
};
