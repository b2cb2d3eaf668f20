// Clock: the game's time. Scaled time drives every timed behaviour; the
// unscaled delta is the wall-clock frame length, capped at MAX_DELTA so a
// stall does not fling the ball; the real delta is the frame as it lasted.
// Ticks count unscaled time in steps of TICK, whatever the display's refresh
// rate: replays and recordings are timed in ticks, so a replay plays the same
// at 30 frames a second as at 144.
#pragma once

class Clock {
public:
    /// Longest frame the game is told about, seconds.
    static constexpr float MAX_DELTA = 0.1f;

    /// Starts a new frame that lasted `unscaledDelta` seconds of wall time.
    void Advance(float unscaledDelta);

    float Time() const { return m_time; }                 // seconds of scaled time since start
    float DeltaTime() const { return m_delta; }           // seconds, scaled, this frame
    float UnscaledDeltaTime() const { return m_unscaledDelta; }  // seconds, <= MAX_DELTA
    /// The frame's length as it really lasted, uncapped (what a frame-time display shows).
    float RealDeltaTime() const { return m_realDelta; }
    float UnscaledTime() const { return m_unscaledTime; }
    float TimeScale() const { return m_timeScale; }       // >= 0; 0 freezes game time
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    long FrameCount() const { return m_frame; }           // frames advanced so far

    /// One tick, seconds of unscaled time: the frame of the 60 frames a second replays are counted in.
    static constexpr float TICK = 1.0f / 60.0f;
    /// The tick the frame's unscaled time is in, counted from 1 (0 before the
    /// first frame): the ticks begun so far. At fixed frames of TICK it equals
    /// FrameCount; at 144 Hz it moves on every second or third frame, at 30 Hz by two.
    long TickCount() const { return m_ticks; }
    /// The tick whose input the physics step being prepared reads (see Scene):
    /// the frame's ticks shared out one per step, the last step taking the
    /// frame's own tick. With one step or none it is TickCount.
    long StepTick() const { return m_stepTick; }
    /// The scene prepares step `index` of the frame's `count` (count >= 1).
    void EnterStep(int index, int count);

    /// Physics step length in scaled seconds (> 0).
    float FixedDeltaTime() const { return m_fixedDelta; }
    void SetFixedDeltaTime(float step) { m_fixedDelta = step; }

    /// When > 0, every frame lasts exactly this long regardless of the wall
    /// clock, so headless runs with the same seed and input are identical.
    float FixedFrameDelta() const { return m_fixedFrameDelta; }
    void SetFixedFrameDelta(float delta) { m_fixedFrameDelta = delta; }

private:
    float m_time = 0.0f;
    float m_unscaledTime = 0.0f;
    float m_delta = 0.0f;
    float m_unscaledDelta = 0.0f;
    float m_realDelta = 0.0f;
    float m_timeScale = 1.0f;
    float m_fixedDelta = 1.0f / 60.0f;
    float m_fixedFrameDelta = 0.0f;
    long m_frame = 0;
    long m_ticks = 0;
    long m_ticksBefore = 0;  // TickCount before this frame
    long m_stepTick = 0;
    float m_tickLeft = 0.0f;  // unscaled seconds past the end of the tick begun last, (-TICK, 0]
};
