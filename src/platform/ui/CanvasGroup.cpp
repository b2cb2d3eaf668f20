// CanvasGroup: clamping and the combined values up the hierarchy.
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"

// Combines group settings by walking from an object up to its root. The walk includes the object
// itself and passes over disabled groups, so with no enabled group the results are full opacity
// and true. Nothing is cached: a changed group shows in the next query.
void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // A group at 0.5 inside another at 0.5 gives 0.25.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const auto* g = t->GetGameObject().GetComponent<CanvasGroup>(); g && g->Enabled())
            alpha *= g->m_alpha;
    return alpha;
}

// Looks at the interactable switch alone; a group that merely lets touches through does not make
// this false.
bool CanvasGroup::CombinedInteractable(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const auto* g = t->GetGameObject().GetComponent<CanvasGroup>();
            g && g->Enabled() && !g->m_interactable)
            return false;
    return true;
}

bool CanvasGroup::CombinedBlocksRaycasts(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const auto* g = t->GetGameObject().GetComponent<CanvasGroup>();
            g && g->Enabled() && !g->m_blocksRaycasts)
            return false;
    return true;
}

// Equals CombinedInteractable and CombinedBlocksRaycasts together, in a single walk that stops at
// the first refusal.
bool CanvasGroup::CombinedAcceptsInput(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const auto* g = t->GetGameObject().GetComponent<CanvasGroup>(); g && g->Enabled() && !g->AcceptsInput())
            return false;
    return true;
}
