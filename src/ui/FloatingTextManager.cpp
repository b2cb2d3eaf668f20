// FloatingTextManager: the point events, the pool and starting the animations.
#include "ui/FloatingTextManager.h"

#include "platform/core/Transform.h"
#include "progress/PlayerDataManager.h"
#include "platform/core/References.h"

// --- lifecycle

void FloatingTextManager::Awake() {
    // Only a starting capacity, not a limit: a fifth text showing at once still gets its clone.
    m_pool.reserve(4);
    RequireReference(*this, m_spawnPoint, "FloatingTextManager", "m_spawnPoint");
    RequireReference(*this, m_textAnimatorPrefab ? &*m_textAnimatorPrefab : nullptr, "FloatingTextManager",
                     "m_textAnimatorPrefab");
}

void FloatingTextManager::OnEnable() {
    PlayerDataManager::OnCheckpointPassed.Resubscribe<&FloatingTextManager::OnCheckpointPassed>(this);
    PlayerDataManager::OnLevelCompleted.Resubscribe<&FloatingTextManager::OnCheckpointPassed>(this);
}

void FloatingTextManager::OnDisable() {
    PlayerDataManager::OnCheckpointPassed.Unsubscribe<&FloatingTextManager::OnCheckpointPassed>(this);
    PlayerDataManager::OnLevelCompleted.Unsubscribe<&FloatingTextManager::OnCheckpointPassed>(this);
    // Switching this object off ends its routines: without this a text would
    // stay shown half-way and taken for good.
    for (TextAnimator* text : m_pool)
        if (text->IsAnimating()) text->Cancel();
}

// --- showing points

void FloatingTextManager::OnCheckpointPassed(int points) {
    TextAnimator* text = Get();
    if (!text) return;
    // Only the height differs between the two points, so the text rises or falls straight along
    // the spawn point's vertical axis.
    const glm::vec3 start{0.0f, static_cast<float>(m_startingY), 0.0f};
    const glm::vec3 target{0.0f, static_cast<float>(m_targetY), 0.0f};
    StartRoutine(text->Animate(start, target, points));
}

TextAnimator* FloatingTextManager::Get() {
    // A text counts as taken only while it animates. With two busy, a third event adds a clone;
    // once all are free, the next event takes the first again.
    for (TextAnimator* text : m_pool)
        if (!text->IsAnimating()) return text;
    if (!m_textAnimatorPrefab) return nullptr;
    TextAnimator* clone = m_textAnimatorPrefab->Instantiate();
    clone->GetTransform().SetParent(m_spawnPoint, false);
    // Added before it animates, so OnDisable can find and cancel it. Until the caller starts
    // Animate, the clone still counts as free.
    m_pool.push_back(clone);
    return clone;
}
