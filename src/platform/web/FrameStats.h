// FrameStats: how long the page's frames take, for the page to read (figures
// and browser tests): window.ballgameFrames holds the frames run, when the
// first one was drawn (milliseconds since navigation) and the mean time the
// game spent in a frame over the last STRETCH frames, and the size of the
// program's memory and how much of it was ever in use; and, every frame, the
// last frame's number and the game's scaled time (seconds) after it, so a
// test can tell how much game time a stretch of page time took. No game rules here.
#pragma once

class FrameStats {
public:
    static constexpr int STRETCH = 60;  // frames per published mean

    /// Frame `frame` (counted from 1) took `milliseconds` of the page's time
    /// and left the game's clock at `gameSeconds`.
    static void Record(long frame, double milliseconds, double gameSeconds);
};
