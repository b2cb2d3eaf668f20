// FireState: the fire's entry blast, the smashing of blocks and the death block that ends it.
#include "ball/FireState.h"

#include "ball/InitialState.h"
#include "ball/LevelCollisionHandler.h"
#include "ball/SmokeState.h"
#include "ball/VictoryState.h"
#include "control/FovModifier.h"
#include "control/TimeManager.h"
#include "feedback/FeedbackManager.h"
#include "feedback/ParticleSystemPlayer.h"
#include "level/Block.h"
#include "platform/core/GameObject.h"
#include "platform/fx/CameraShaker.h"

// --- state hooks

void FireState::OnEnter() {
    if (m_feedbackManager) m_feedbackManager->OnEnterFireMode();
    if (m_fire) m_fire->Play();
    if (m_levelCollisionHandler) {
        // From here the ball passes through blocks, and their contacts arrive as trigger contacts.
        m_levelCollisionHandler->SetIsTrigger(true);
        // The blast calls Explode on the blocks directly and raises no block collision event, so a
        // death block within the radius is destroyed without ending the fever that is just
        // starting.
        m_levelCollisionHandler->RadialExplosion(m_explosionRadius);
    }
    if (m_cameraShaker) m_cameraShaker->ShakeOnce(CameraShakePreset::Explosion());
    if (m_fovModifier) m_fovModifier->ExpandeFOV();
    if (m_timeManager) m_timeManager->SlowMotion();
    if (m_feverUI) m_feverUI->ToFireMode();
}

void FireState::OnExit() {
    if (m_fire) m_fire->Stop();
    if (m_feedbackManager) m_feedbackManager->OnDeathConeHitted();
    // Undoes the switch made in OnEnter; left as a trigger, the plain ball would fall through the
    // neutral blocks it should bounce off.
    if (m_levelCollisionHandler) m_levelCollisionHandler->SetIsTrigger(false);
    if (m_fovModifier) m_fovModifier->ShrinkFOV();
    // The hold of the ball is left to end by itself.
}

// --- ball operations

void FireState::CheckpointPassed() {
    // No event is cast because fire is the highest fever level and has no checkpoint edge to
    // follow.
    if (m_feedbackManager) m_feedbackManager->OnCheckpointPassed();
}

void FireState::LevelCompleted() {
    CastEvent(VictoryState::LEVELCOMPLETED);
}

void FireState::CollideWithNeutralBlock(GameObject& block) {
    if (m_feedbackManager) m_feedbackManager->OnNeutralBlockHitted();
    // An object may carry the tag without a Block component; the feedback still plays, but nothing
    // explodes.
    if (Block* b = block.GetComponent<Block>()) b->Explode();
}

void FireState::CollideWithDeathBlock(GameObject& block) {
    if (Block* b = block.GetComponent<Block>()) b->Explode();
    if (m_feedbackManager) m_feedbackManager->OnDeathBlockHitted();
    // The display is told here and not in OnExit, so leaving by a win or a Restore does not make
    // this call.
    if (m_feverUI) m_feverUI->FireToNormalMode();
    // Cast last, after the block and the display are dealt with, since it ends this state. From
    // fire the edge leads to the initial state, so the ball survives the hit.
    CastEvent(SmokeState::DEATHBLOCKHITTED);
}

void FireState::Restore() {
    CastEvent(InitialState::RESET);
}

// --- checks

void FireState::ReportMissingReferences(Log& log) const {
    // A missing reference is only logged. Each use above tests its own pointer, so one gap drops
    // that effect and leaves the others working.
    if (!m_fire) ReportMissing(log, "FireState", "fire effect");
    if (!m_levelCollisionHandler) ReportMissing(log, "FireState", "LevelCollisionHandler");
    if (!m_cameraShaker) ReportMissing(log, "FireState", "CameraShaker");
    if (!m_fovModifier) ReportMissing(log, "FireState", "FovModifier");
    if (!m_timeManager) ReportMissing(log, "FireState", "TimeManager");
    if (!m_feedbackManager) ReportMissing(log, "FireState", "FeedbackManager");
    if (!m_feverUI) ReportMissing(log, "FireState", "FeverProgressionUI");
}
