// BlockPool: the pool of one kind of logic block (one for neutral, one for death blocks).
#pragma once

#include "foundation/AObjectPool.h"
#include "level/Block.h"

class BlockPool : public AObjectPool<Block> {
public:
    using AObjectPool<Block>::AObjectPool;
};
