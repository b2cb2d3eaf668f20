// CoroutineEnqueuer: runs batches of frame routines one after another on
// numbered channels; different channels run side by side.
//
// A channel opens at its first Enqueue, served by a pooled CoroutineQueue (or
// a new one), and closes when its queue drains; queues are kept for reuse and
// never destroyed while the enqueuer lives. All routines run on this
// component, so they stop when its object is switched off.
#pragma once

#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/CoroutineQueue.h"
#include "foundation/IPool.h"
#include "platform/core/Component.h"

class CoroutineEnqueuer : public Component, public IPool<CoroutineQueue> {
public:
    /// The next channel number, class-wide: 0, 1, 2, ... in order of request.
    static int GetID() { return m_incrementalID++; }
    /// Starts the numbering again at 0; for tests that need fresh numbers.
    static void ResetIDsForTests() { m_incrementalID = 0; }

    /// Opens channel `queueID` if it is not open, then queues the batch {e, enums...}
    /// on it. A missing (empty) routine throws std::invalid_argument, queuing
    /// nothing; a channel opened by the call stays open and idle.
    void Enqueue(int queueID, Routine e, std::vector<Routine> enums = {});
    /// Enqueue(queueID, a, b, c): the same with the batch written out.
    template <typename... More>
    void Enqueue(int queueID, Routine e, Routine next, More&&... more) {
        std::vector<Routine> enums;
        enums.reserve(1 + sizeof...(more));
        enums.push_back(std::move(next));
        (enums.push_back(std::forward<More>(more)), ...);
        Enqueue(queueID, std::move(e), std::move(enums));
    }

    // --- the pool of queues
    /// The oldest idle queue, or a new one that runs routines on this component.
    CoroutineQueue* Get() override;
    /// Closes the queue's channel and keeps the queue for reuse.
    void Return(CoroutineQueue* queue) override;

    /// The queue serving `queueID`, or nullptr when the channel is closed.
    const CoroutineQueue* Channel(int queueID) const;
    std::size_t OpenChannels() const { return m_channels.size(); }
    std::size_t IdleQueues() const { return m_pool.size(); }

private:
    void OpenChannel(int queueID);

    static inline int m_incrementalID = 0;
    std::unordered_map<int, CoroutineQueue*> m_channels;    // open channels
    std::deque<CoroutineQueue*> m_pool;                     // idle queues, oldest first
    std::vector<std::unique_ptr<CoroutineQueue>> m_queues;  // every queue made
};
