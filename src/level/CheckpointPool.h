// CheckpointPool: the pool of logic checkpoints.
#pragma once

#include "foundation/AObjectPool.h"
#include "level/Checkpoint.h"

class CheckpointPool : public AObjectPool<Checkpoint> {
public:
    using AObjectPool<Checkpoint>::AObjectPool;
};
