// RoutineClock: `const Clock& clock = co_await RoutineClock{};` gives a frame
// routine the clock of the scheduler running it, without suspending.
#pragma once

#include <stdexcept>

#include "platform/core/Clock.h"
#include "platform/core/Routine.h"

struct RoutineClock {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
        RoutineScheduler* scheduler = h.promise().scheduler;
        if (!scheduler) throw std::logic_error("a routine asked for its clock before it was started");
        m_clock = &scheduler->GetClock();
        return false;  // go straight on
    }
    const Clock& await_resume() const noexcept { return *m_clock; }

private:
    const Clock* m_clock = nullptr;
};
