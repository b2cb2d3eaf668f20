// CheckpointRenderer: a checkpoint's drawing: open and locked strips, yellow and green lights, barrier.
#pragma once

#include "platform/core/Component.h"

class BarrierController;
class GameObject;
class Lifter;

class CheckpointRenderer : public Component {
public:
    // --- assembly
    void SetUnlockedStrip(GameObject* strip) { m_unlockedStrip = strip; }
    void SetLockedStrip(GameObject* strip) { m_lockedStrip = strip; }
    void SetYellowLights(GameObject* lights) { m_yellowLights = lights; }
    void SetGreenLights(Lifter* lights) { m_greenLights = lights; }
    void SetBarrier(BarrierController* barrier) { m_barrier = barrier; }

    // --- drawing
    /// The open look: unlocked strip and yellow lights shown, locked strip and
    /// green lights hidden, the barrier back open and hidden.
    void Restore();
    /// The passed look: locked strip shown, green lights shown and lifted, barrier closing.
    void Block();

    // --- reading
    GameObject* UnlockedStrip() const { return m_unlockedStrip; }
    GameObject* LockedStrip() const { return m_lockedStrip; }
    GameObject* YellowLights() const { return m_yellowLights; }
    Lifter* GreenLights() const { return m_greenLights; }
    BarrierController* Barrier() const { return m_barrier; }

private:
    GameObject* m_unlockedStrip = nullptr;
    GameObject* m_lockedStrip = nullptr;
    GameObject* m_yellowLights = nullptr;
    Lifter* m_greenLights = nullptr;
    BarrierController* m_barrier = nullptr;
};
