// GameLostState: the game flow's state after a lost level.
#pragma once

#include "flow/AGameManagerStateBase.h"
#include "foundation/AutomatonEvent.h"

class GameLostState : public AGameManagerStateBase {
public:
    /// The player asked to play the level again.
    static inline const AutomatonEvent ONRETRYLEVEL{""};
};
