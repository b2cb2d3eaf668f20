// QueueID: a data asset that hands out one channel number of the routine
// queue on first use, so every object sharing the asset shares the channel.
#pragma once

class QueueID {
public:
    /// The first read takes the next number from CoroutineEnqueuer::GetID; every read returns it.
    int ID();

private:
    int m_id = 0;
    bool m_initialized = false;
};
