// PreGameState: the game flow's first state, in which a level is made ready.
#pragma once

#include "flow/AGameManagerStateBase.h"
#include "foundation/AutomatonEvent.h"

class PreGameState : public AGameManagerStateBase {
public:
    /// The level has been built: on to playing it.
    static inline const AutomatonEvent ONLEVELLOADED{""};
};
