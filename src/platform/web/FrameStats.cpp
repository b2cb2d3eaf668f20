// FrameStats: a running sum, published once per stretch.
#include "platform/web/FrameStats.h"

#include <emscripten.h>
#include <unistd.h>

#include <cstdint>

namespace {
double g_sum = 0.0;
int g_count = 0;
}  // namespace

// clang-format off
EM_JS(void, ballgame_web_first_frame, (), {
    // performance.now() counts from the navigation's start.
    var at = performance.now();
    window.ballgameFrames = { frames: 1, lastFrame: 1, gameSeconds: 0, firstFrameAt: at, meanFrameMs: 0, stretches: 0, heapBytes: HEAP8.length };
    console.info('ballgame: first frame drawn ' + at.toFixed(0) + ' ms after navigation');
    Module['ballgameLoadingDone']();
});
EM_JS(void, ballgame_web_frame_done, (double frame, double gameSeconds), {
    var stats = window.ballgameFrames;
    stats.lastFrame = frame;
    stats.gameSeconds = gameSeconds;
});
EM_JS(void, ballgame_web_publish_frames, (double frames, double meanMs, double usedBytes), {
    var stats = window.ballgameFrames;
    stats.frames = frames;
    stats.meanFrameMs = meanMs;
    stats.stretches += 1;
    stats.heapBytes = HEAP8.length;  // the program's memory, grown as it needed
    stats.usedBytes = usedBytes;     // of which in use: static data, stack and the allocator's heap
});
// clang-format on

void FrameStats::Record(long frame, double milliseconds, double gameSeconds) {
    if (frame == 1) ballgame_web_first_frame();
    ballgame_web_frame_done(static_cast<double>(frame), gameSeconds);
    g_sum += milliseconds;
    if (++g_count < STRETCH) return;
    // The allocator takes memory from the break and never gives it back: its
    // height is the most the program has had in use.
    const double used = static_cast<double>(reinterpret_cast<std::uintptr_t>(sbrk(0)));
    ballgame_web_publish_frames(static_cast<double>(frame), g_sum / g_count, used);
    g_sum = 0.0;
    g_count = 0;
}
