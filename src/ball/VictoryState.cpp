// VictoryState: the victory burst and splash, and their undoing for the next level.
#include "ball/VictoryState.h"

#include "ball/InitialState.h"
#include "feedback/ParticleSystemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/fx/CameraShaker.h"
#include "platform/render/MeshRenderer.h"

// --- state hooks

void VictoryState::OnEnter() {
    if (m_mesh) m_mesh->SetEnabled(false);
    if (m_victoryEffect) m_victoryEffect->Play();
    if (m_cameraShaker) m_cameraShaker->ShakeOnce(CameraShakePreset::Explosion());
    if (m_victorySplash) {
        TurnAtRandom(*m_victorySplash);  // never turned back: each win adds a turn
        m_victorySplash->GetGameObject().SetActive(true);
    }
}

void VictoryState::OnExit() {
    if (m_mesh) m_mesh->SetEnabled(true);
    if (m_victorySplash) m_victorySplash->GetGameObject().SetActive(false);
    if (m_feverUI) m_feverUI->Restore();
    // The victory effect is left to run out.
}

// --- ball operations

void VictoryState::Restore() {
    CastEvent(InitialState::RESET);
}

// --- checks

void VictoryState::ReportMissingReferences(Log& log) const {
    if (!m_victoryEffect) ReportMissing(log, "VictoryState", "victory effect");
    if (!m_cameraShaker) ReportMissing(log, "VictoryState", "CameraShaker");
    if (!m_mesh) ReportMissing(log, "VictoryState", "ball mesh");
    if (!m_victorySplash) ReportMissing(log, "VictoryState", "victory splash");
    if (!m_feverUI) ReportMissing(log, "VictoryState", "FeverProgressionUI");
}
