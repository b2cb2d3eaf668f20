// MainThreadQueue: posting from anywhere, running on the main thread.
#include "platform/services/MainThreadQueue.h"

void MainThreadQueue::Post(Work work) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
    m_pending.store(true, std::memory_order_release);
}

void MainThreadQueue::RunPending() {
    if (!HasPending()) return;
    std::vector<Work> running;  // taken out whole, so work may post (or run) more
    {
        std::lock_guard lock(m_mutex);
        running.swap(m_queue);
        m_pending.store(false, std::memory_order_release);
    }
    for (Work& work : running) work();
}
