// CoroutineQueue: serves one channel of a CoroutineEnqueuer, running its
// batches of frame routines one after another.
//
// The routines of one batch start together, in their order, in one frame; the
// next batch starts once every routine of the previous one has finished. When
// no batch is left the queue hands itself back to its pool, which closes the
// channel. If its draining routine is stopped (its owner switched off), the
// batches still waiting run when the next batch is enqueued.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "foundation/IPool.h"
#include "platform/core/Routine.h"

class CoroutineQueue {
public:
    /// Starts a routine and returns its handle.
    using Runner = std::function<RoutineHandle(Routine)>;

    /// `pool` (not owned) takes the queue back when it drains.
    CoroutineQueue(Runner runner, IPool<CoroutineQueue>& pool) : m_runner(std::move(runner)), m_pool(&pool) {}
    CoroutineQueue(const CoroutineQueue&) = delete;
    CoroutineQueue& operator=(const CoroutineQueue&) = delete;

    int ID = 0;  // the channel it serves

    /// Appends the batch {e, enums...} and starts draining if it is not already.
    /// Throws std::invalid_argument, queuing nothing, if any routine is missing (empty).
    void Enqueue(Routine e, std::vector<Routine> enums);
    /// The draining routine; Enqueue starts it.
    Routine Coroutine();

    /// Its draining routine is running.
    bool Dequeuing() const { return m_dequeuing; }
    /// Batches not yet started.
    std::size_t WaitingBatches() const { return m_queue.size(); }

private:
    std::deque<std::vector<Routine>> m_queue;  // batches waiting, oldest first
    std::vector<RoutineHandle> m_processing;   // the routines of the batch being run
    Runner m_runner;
    IPool<CoroutineQueue>* m_pool;
    bool m_dequeuing = false;
};
