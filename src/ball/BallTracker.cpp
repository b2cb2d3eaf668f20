// BallTracker: turns the logic ball's height into completion, passed checkpoints and the finish.
#include "ball/BallTracker.h"

#include <algorithm>
#include <string>

#include "level/Checkpoint.h"
#include "level/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

// --- lifecycle

void BallTracker::Awake() {
    if (!m_settings) {
        GetEngine().log.Error("BallTracker: no LevelSetting set; it tracks nothing");
        return;
    }
    m_checkpoints.assign(static_cast<std::size_t>(std::max(0, m_settings->MaxSectionCount())), nullptr);
    m_offset = 0.501f;
    m_finishLineStartingHeight = LevelGeometry(*m_settings).EmptyFinishLineY();
    m_finishLineHeight = m_finishLineStartingHeight;
}

// --- level set-up

void BallTracker::Init() {
    m_nextCheckpointIndex = 0;
    m_lastCheckpointIndex = 0;
    m_completitionPercentage = 0.0f;
    m_lastCompletitionPercentage = 0.0f;
    m_finishLineHeight = m_finishLineStartingHeight;
    OnCompletitionProgressUpdated.Raise(0.0f);
    m_tracking = true;
}

void BallTracker::AddCheckpoint(Checkpoint* checkpoint) {
    if (!m_settings) return;
    // The finish line follows the built level even when the list is full, so
    // the level still ends at its real top.
    m_finishLineHeight += static_cast<float>(LevelGeometry(*m_settings).SectionPitch());
    if (!checkpoint) {
        GetEngine().log.Error("BallTracker: a missing checkpoint was registered; ignored");
        return;
    }
    if (m_lastCheckpointIndex >= Capacity()) {
        GetEngine().log.Error("BallTracker: the level has more sections than MaxSectionCount (" +
                              std::to_string(Capacity()) + "); checkpoint " +
                              std::to_string(m_lastCheckpointIndex + 1) + " is not tracked");
        return;
    }
    m_checkpoints[static_cast<std::size_t>(m_lastCheckpointIndex)] = checkpoint;
    ++m_lastCheckpointIndex;
}

void BallTracker::RestartTracking() {
    m_nextCheckpointIndex = 0;
    m_completitionPercentage = 0.0f;
    m_lastCompletitionPercentage = 0.0f;
    OnCompletitionProgressUpdated.Raise(0.0f);
    m_tracking = true;
}

// --- per frame

float BallTracker::BallHeight() const {
    return m_logicBall->Position().y;
}

void BallTracker::Update() {
    if (!m_tracking || !m_logicBall || !m_settings) return;
    // A stopped ball (switched off at every win and death) passes nothing: a
    // death in this frame's physics must not be followed by a checkpoint or a
    // finish it reached in the same step.
    if (!m_logicBall->GetGameObject().ActiveInHierarchy()) return;

    // Completion: how far above its start height the ball has come, towards the finish line.
    const float start = LevelGeometry(*m_settings).BallStartY();
    const float climbed = std::max(0.0f, BallHeight() - m_offset - start);
    const float fraction = climbed / (m_finishLineHeight - start);
    if (fraction > m_lastCompletitionPercentage) {  // false for NaN: never announced
        m_completitionPercentage = fraction;
        m_lastCompletitionPercentage = fraction;
        OnCompletitionProgressUpdated.Raise(fraction);
    }

    // Checkpoints, strictly in order; a subscriber may move the ball between two tests.
    while (m_nextCheckpointIndex < m_lastCheckpointIndex) {
        Checkpoint* next = m_checkpoints[static_cast<std::size_t>(m_nextCheckpointIndex)];
        if (next->Height() > BallHeight() - m_offset) break;
        next->ActiveCollider();
        OnCheckpointPassed.Raise();
        ++m_nextCheckpointIndex;
    }

    // Finish, once.
    if (BallHeight() - m_offset >= m_finishLineHeight + 2.0f) {
        m_completitionPercentage = 1.0f;
        OnLevelCompleted.Raise();
        m_tracking = false;
    }
}
