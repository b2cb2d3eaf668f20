// PlainBallAutomaton: a ball automaton that hears everything and changes
// nothing, for playfield rigs and benchmarks that want the ball plain.
#pragma once

#include "ball/IBallAutomaton.h"
#include "control/IFireStateQuery.h"

class PlainBallAutomaton : public IBallAutomaton, public IFireStateQuery {
public:
    void CheckpointPassed() override {}
    void LevelCompleted() override {}
    void CollideWithNeutralBlock(GameObject&) override {}
    void CollideWithDeathBlock(GameObject&) override {}
    void Restore() override {}
    bool IsInFireState() const override { return false; }
};
