// CoroutineEnqueuer: channels and the pool of queues.
#include "foundation/CoroutineEnqueuer.h"

// Maps channel numbers to queues and recycles those queues first in, first out. Enqueue opens a
// missing channel before passing the batch on, and a drained queue comes back through Return,
// which closes its channel. m_queues owns the queues, while m_channels and m_pool hold plain
// pointers into it.
void CoroutineEnqueuer::Enqueue(int queueID, Routine e, std::vector<Routine> enums) {
    if (m_channels.find(queueID) == m_channels.end()) OpenChannel(queueID);
    m_channels.at(queueID)->Enqueue(std::move(e), std::move(enums));
}

void CoroutineEnqueuer::OpenChannel(int queueID) {
    CoroutineQueue* queue = Get();
    queue->ID = queueID;
    m_channels[queueID] = queue;
}

CoroutineQueue* CoroutineEnqueuer::Get() {
    if (!m_pool.empty()) {
        CoroutineQueue* queue = m_pool.front();
        m_pool.pop_front();
        return queue;
    }
    m_queues.push_back(
        std::make_unique<CoroutineQueue>([this](Routine r) { return StartRoutine(std::move(r)); }, *this));
    return m_queues.back().get();
}

void CoroutineEnqueuer::Return(CoroutineQueue* queue) {
    if (!queue) return;
    const auto open = m_channels.find(queue->ID);
    // The pointer comparison keeps a returned queue from closing a channel that another queue now
    // serves.
    if (open != m_channels.end() && open->second == queue) m_channels.erase(open);
    m_pool.push_back(queue);
}

const CoroutineQueue* CoroutineEnqueuer::Channel(int queueID) const {
    const auto open = m_channels.find(queueID);
    return open == m_channels.end() ? nullptr : open->second;
}
