// Shared pieces of the ball tests: an automaton that records what it is told.
#pragma once

#include <string>
#include <vector>

#include "ball/IBallAutomaton.h"
#include "platform/core/GameObject.h"

class RecordingAutomaton : public IBallAutomaton {
public:
    std::vector<std::string> calls;

    void CheckpointPassed() override { calls.emplace_back("checkpoint"); }
    void LevelCompleted() override { calls.emplace_back("completed"); }
    void CollideWithNeutralBlock(GameObject& block) override { calls.push_back("neutral " + block.Name()); }
    void CollideWithDeathBlock(GameObject& block) override { calls.push_back("death " + block.Name()); }
    void Restore() override { calls.emplace_back("restore"); }
};
