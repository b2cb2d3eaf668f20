// GameWonState: the game flow's state after a won level.
#pragma once

#include "flow/AGameManagerStateBase.h"
#include "foundation/AutomatonEvent.h"

class GameWonState : public AGameManagerStateBase {
public:
    /// The player asked for the next level.
    static inline const AutomatonEvent ONNEXTLEVEL{""};
};
