// AfterFrameQueue: a frame's few calls of one kind held for the host's
// AfterFrame task and made there in order (the browser's page, where a sound
// or vibration call takes a throttled frame milliseconds). Without an
// AfterFrame the call is made at once. Room for CAPACITY a frame, kept in the
// object: holding one allocates nothing; one more in a frame is dropped.
#pragma once

#include <array>
#include <cstddef>

#include "platform/core/AfterFrame.h"

template <typename Item, std::size_t CAPACITY>
class AfterFrameQueue {
public:
    using Make = void (*)(void* owner, const Item& item);

    AfterFrameQueue(void* owner, Make make) : m_owner(owner), m_make(make) {}
    AfterFrameQueue(const AfterFrameQueue&) = delete;
    AfterFrameQueue& operator=(const AfterFrameQueue&) = delete;

    /// `item` made at once without `afterFrame`, else in its task after this frame.
    void Add(AfterFrame* afterFrame, const Item& item) {
        if (!afterFrame) {
            m_make(m_owner, item);
            return;
        }
        if (m_count == CAPACITY) return;
        m_items[m_count++] = item;
        afterFrame->Post(&AfterFrameQueue::MakeHeld, this);
    }
    /// Forgets what is held (a pause, the owner going away): its moment is gone.
    void Drop(AfterFrame* afterFrame) {
        if (m_count == 0) return;
        m_count = 0;
        if (afterFrame) afterFrame->Cancel(this);
    }

private:
    static void MakeHeld(void* queue) {
        auto& self = *static_cast<AfterFrameQueue*>(queue);
        const std::size_t count = self.m_count;
        self.m_count = 0;
        for (std::size_t i = 0; i < count; ++i) self.m_make(self.m_owner, self.m_items[i]);
    }

    void* m_owner;
    Make m_make;
    std::array<Item, CAPACITY> m_items{};
    std::size_t m_count = 0;
};
