// VictoryState: the ball crossed the finish; it bursts into the victory splash until the next level.
//
// Only Restore leaves it; leaving shows the ball again, hides the splash and
// resets the fever display.
#pragma once

#include "ball/ABallStateBase.h"
#include "ball/IFeverDisplay.h"
#include "foundation/AutomatonEvent.h"

class CameraShaker;
class MeshRenderer;
class ParticleSystemPlayer;
class Transform;

class VictoryState : public ABallStateBase {
public:
    // --- events this state owns
    /// Plain, smoke or fire to victory.
    static inline const AutomatonEvent LEVELCOMPLETED{""};

    // --- editor references
    void SetVictoryEffect(ParticleSystemPlayer* effect) { m_victoryEffect = effect; }
    void SetCameraShaker(CameraShaker* shaker) { m_cameraShaker = shaker; }
    void SetMesh(MeshRenderer* mesh) { m_mesh = mesh; }
    void SetVictorySplash(Transform* splash) { m_victorySplash = splash; }
    void SetFeverUI(IFeverDisplay* feverUI) { m_feverUI = feverUI; }

    // --- state hooks
    /// Ball hidden, victory effect, shake, splash shown at a further random turn.
    void OnEnter() override;
    /// Ball shown, splash hidden, fever display reset. The effect runs out by itself.
    void OnExit() override;

    // --- ball operations
    /// Back to the initial state (the next level).
    void Restore() override;

protected:
    void ReportMissingReferences(Log& log) const override;

private:
    ParticleSystemPlayer* m_victoryEffect = nullptr;
    CameraShaker* m_cameraShaker = nullptr;
    MeshRenderer* m_mesh = nullptr;        // the rendered ball
    Transform* m_victorySplash = nullptr;  // inactive until the ball wins
    IFeverDisplay* m_feverUI = nullptr;
};
