// MainThreadQueue: work posted from any thread, run later on the main thread
// in the order posted. The outside clients' callbacks reach the game through
// one: a worker thread never touches the scene, the clock or the log itself.
// As a frame system it runs what is pending at the start of every frame
// (PollInput); its owner may also call RunPending itself.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/FrameSystem.h"

class MainThreadQueue : public FrameSystem {
public:
    using Work = std::function<void()>;

    /// Queues `work`; any thread.
    void Post(Work work);
    /// Runs everything posted so far, oldest first; main thread only. Work
    /// posted meanwhile waits for the next call. Allocates nothing when empty.
    void RunPending();
    bool HasPending() const { return m_pending.load(std::memory_order_acquire); }

    void PollInput(Scene&) override { RunPending(); }

private:
    std::mutex m_mutex;
    std::vector<Work> m_queue;  // guarded by m_mutex
    std::atomic<bool> m_pending{false};
};
