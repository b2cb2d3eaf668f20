// FloatingTextManager: shows "+N" rising from a fixed spot for every scored
// checkpoint and every won level, from a growing pool of reusable texts.
//
// Listens to PlayerDataManager::OnCheckpointPassed and ::OnLevelCompleted
// while enabled. A text is the first free one in the order the pool grew, or
// a new clone of the template made a child of the spawn point; the pool never
// shrinks. Each animation runs as a routine of the manager, since a text's own
// object is off between animations.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "ui/TextAnimator.h"

class Transform;

class FloatingTextManager : public Component {
public:
    // --- settings, set by the composition root
    /// Parent of every text; heights are local to it. Required; not owned.
    void SetSpawnPoint(Transform* spawnPoint) { m_spawnPoint = spawnPoint; }
    /// Canvas units, local height where a text starts.
    void SetStartingY(int y) { m_startingY = y; }
    /// Canvas units, local height where a text ends.
    void SetTargetY(int y) { m_targetY = y; }
    /// The template cloned when no pooled text is free. Required.
    void SetTextAnimatorPrefab(Prefab<TextAnimator> prefab) {
        m_textAnimatorPrefab.emplace(std::move(prefab));
    }

    /// Every text cloned so far, in the order they were added.
    const std::vector<TextAnimator*>& Pool() const { return m_pool; }

    // --- lifecycle
    void Awake() override;
    void OnEnable() override;
    /// Unsubscribes; texts whose animation was cut short are hidden and freed.
    void OnDisable() override;

private:
    /// Shows "+points"; the handler of both point events.
    void OnCheckpointPassed(int points);
    /// The first free pooled text, or a new clone; nullptr without a template.
    TextAnimator* Get();

    Transform* m_spawnPoint = nullptr;
    int m_startingY = 0;
    int m_targetY = 0;
    std::optional<Prefab<TextAnimator>> m_textAnimatorPrefab;
    std::vector<TextAnimator*> m_pool;  // owned by the scene, kept for its lifetime
};
