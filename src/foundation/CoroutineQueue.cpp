// CoroutineQueue: queuing batches and the draining routine.
#include "foundation/CoroutineQueue.h"

#include <stdexcept>

// Collects batches of routines and drains them in order through one routine started on the runner.
// Each routine is checked before the first is moved, so a rejected call leaves m_queue as it was.
// Coroutine starts a whole batch, waits on its handles in turn, and gives the queue back once
// nothing waits.
void CoroutineQueue::Enqueue(Routine e, std::vector<Routine> enums) {
    if (!e.Valid()) throw std::invalid_argument("routine queue: the first routine is missing");
    for (const Routine& r : enums)
        if (!r.Valid()) throw std::invalid_argument("routine queue: a routine of the list is missing");
    std::vector<Routine> batch;
    batch.reserve(enums.size() + 1);
    batch.push_back(std::move(e));
    for (Routine& r : enums) batch.push_back(std::move(r));
    m_queue.push_back(std::move(batch));
    if (!m_dequeuing) m_runner(Coroutine());
}

Routine CoroutineQueue::Coroutine() {
    // Clears the flag however the routine ends, so a stopped drain does not
    // block the channel for good.
    struct DequeuingFlag {
        bool* flag;
        ~DequeuingFlag() { *flag = false; }
    } guard{&m_dequeuing};
    // Set before the first batch starts, so an Enqueue made from inside a routine only appends its
    // batch, which the loop then picks up.
    m_dequeuing = true;
    while (!m_queue.empty()) {
        m_processing.clear();
        std::vector<Routine> batch = std::move(m_queue.front());
        m_queue.pop_front();
        for (Routine& r : batch) m_processing.push_back(m_runner(std::move(r)));
        for (std::size_t i = 0; i < m_processing.size(); ++i) {
            const RoutineHandle running = m_processing[i];
            co_await running;
        }
    }
    m_dequeuing = false;
    m_pool->Return(this);
}
