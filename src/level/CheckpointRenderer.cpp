// CheckpointRenderer: a checkpoint's drawing: open and locked strips, yellow and green lights, barrier.
#include "level/CheckpointRenderer.h"

#include "level/BarrierController.h"
#include "level/Lifter.h"
#include "platform/core/GameObject.h"

// --- drawing

void CheckpointRenderer::Restore() {
    if (m_unlockedStrip) m_unlockedStrip->SetActive(true);
    if (m_lockedStrip) m_lockedStrip->SetActive(false);
    if (m_yellowLights) m_yellowLights->SetActive(true);
    // The field holds the lifter component, so its whole object is switched off through it.
    if (m_greenLights) m_greenLights->GetGameObject().SetActive(false);
    if (m_barrier) m_barrier->Restore();
}

void CheckpointRenderer::Block() {
    if (m_unlockedStrip) m_unlockedStrip->SetActive(false);
    if (m_lockedStrip) m_lockedStrip->SetActive(true);
    if (m_yellowLights) m_yellowLights->SetActive(false);
    if (m_greenLights) {
        // Shown before Lift, so the lift starts on an active object.
        m_greenLights->GetGameObject().SetActive(true);
        m_greenLights->Lift();
    }
    // Close throws if its duration is 0; called last, it leaves the strips and lights already
    // switched.
    if (m_barrier) m_barrier->Close();
}
