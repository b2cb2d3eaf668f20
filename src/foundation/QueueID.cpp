// QueueID: the number on first use.
#include "foundation/QueueID.h"

#include "foundation/CoroutineEnqueuer.h"

int QueueID::ID() {
    if (!m_initialized) {
        m_id = CoroutineEnqueuer::GetID();
        m_initialized = true;
    }
    return m_id;
}
