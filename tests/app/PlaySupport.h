// PlaySupport: moves a test makes in the whole game — start, steer, carry the
// ball, win, retry — on top of the headless game rig.
#pragma once

#include <glm/glm.hpp>

#include "flow/GameManager.h"
#include "flow/GameRig.h"
#include "level/CheckpointPool.h"
#include "level/LevelGeometry.h"
#include "platform/physics/Rigidbody2D.h"

struct Play {
    GameRig& rig;
    Game& g = rig.game;

    const LevelSetting& Settings() const { return rig.assets.levels.settings; }
    LevelGeometry Geometry() const { return LevelGeometry(Settings()); }
    float HalfWidth() const { return Geometry().HalfWidth(); }
    /// Level-frame height of checkpoint k of the built level.
    float CheckpointHeight(int k) const { return Geometry().CheckpointY(k); }
    int SectionCount() const { return static_cast<int>(g.field.level.GetCheckpointPool().PooledCount()); }
    /// The lowest ball height that completes the built level.
    float WinningHeight() const { return Geometry().FinishLineY(SectionCount()) + 2.6f; }

    /// Scene started and the start command given: steering on.
    void Begin() {
        rig.scene->Start();
        rig.WaitForStartCard();
        rig.Tap();
    }
    /// Teleports the logic ball.
    void PutBall(glm::vec2 at, glm::vec2 velocity = glm::vec2(0.0f)) {
        g.field.ballBody->SetPosition(at);
        g.field.ballBody->SetVelocity(velocity);
    }
    /// A fresh touch dragged by `pixels` (x right, y up the screen), held down afterwards.
    /// Steering adds up over touches; a drag of more than half a screen width is full steering.
    void Drag(glm::vec2 pixels) {
        const glm::vec2 from = glm::vec2(270.0f, 420.0f) - 0.5f * pixels;  // both ends on the screen
        rig.finger.Down(from);
        rig.Frames(1);
        rig.finger.Move(from + pixels);
        rig.Frames(1);
    }
    void Lift() {
        rig.finger.Up();
        rig.Frames(1);
    }
    /// Carries the ball past the finish and waits for the won state.
    void WinLevel() {
        PutBall({0.0f, WinningHeight()});
        rig.Frames(2);
    }
    /// Waits for the result window and taps it: next level after a win, retry after a death.
    void TapThroughWindow() {
        rig.Frames(90);
        rig.Tap();
    }
};
