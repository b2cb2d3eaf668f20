/*
 * Drives coroutines in steps: Start takes over a routine's frame and runs it to its first
 * suspension, then ResumeAll steps the entries whose wait is over. An entry holds the outermost
 * routine, and a chain of child handles in the promises leads to the innermost one, which is the
 * one resumed; when it ends, control climbs back to its outer one. Stepping can re-enter the
 * scheduler through Start or Stop, so Step works on a copy of the entry, results are written back
 * by id, and list removal waits until no step is running.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// --- nested routines

bool Routine::NestedAwaiter::await_suspend(Handle outer) {
    // The nested routine stays owned by this awaiter, which lives in the outer coroutine's frame,
    // so destroying the outermost frame frees the nested ones too.
    Handle inner = routine.m_handle;
    inner.promise().scheduler = outer.promise().scheduler;
    inner.resume();  // the nested routine's first step runs at once
    if (inner.done()) return false;  // finished already: the outer one goes straight on
    outer.promise().child = inner;
    return true;
}

// A nested routine's exception is kept in its promise until here; rethrowing it inside the outer
// body lets that body catch it.
void Routine::NestedAwaiter::await_resume() {
    if (routine.m_handle && routine.m_handle.promise().exception)
        std::rethrow_exception(routine.m_handle.promise().exception);
}

// --- waits

void WaitForSeconds::await_suspend(Routine::Handle h) {
    m_clock = h.promise().scheduler ? &h.promise().scheduler->GetClock() : nullptr;
    // At time 2.0 a wait of 0.5 is over on the first step that finds the clock at 2.5 or later.
    m_until = (m_clock ? m_clock->Time() : 0.0f) + seconds;
    h.promise().wait = this;
}

bool WaitForSeconds::Ready() const { return !m_clock || m_clock->Time() >= m_until; }

bool RoutineHandle::IsRunning() const { return m_scheduler && m_scheduler->IsRunning(m_id); }

// --- scheduler

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : m_entries)
        if (e.root) e.root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    Routine::Handle root = routine.Release();
    root.promise().scheduler = this;
    // Ids are not reused, so an old handle cannot match a newer routine.
    const std::uint64_t id = m_nextId++;
    m_entries.push_back(Entry{id, &owner, root, m_frame, false});
    // Step by id: the first step may start further routines and grow the list.
    Entry first = m_entries.back();
    if (Step(first)) {
        for (Entry& e : m_entries)
            if (e.id == id) e.stopped = true, e.root = {};
        Compact();
    } else {
        for (Entry& e : m_entries)
            if (e.id == id && !e.stopped) e.root = first.root;
    }
    return RoutineHandle(this, id);
}

bool RoutineScheduler::Step(Entry& entry) {
    // Find the innermost routine that is being awaited.
    Routine::Handle leaf = entry.root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (leaf.promise().wait) {
        if (!leaf.promise().wait->Ready()) return false;
        // The wait object can live in the frame about to resume, so its pointer is dropped before
        // that object goes.
        leaf.promise().wait = nullptr;
    }
    ++m_running;
    const std::uint64_t previous = std::exchange(m_current, entry.id);
    leaf.resume();
    // When a nested routine ends, its outer one goes on at once, in this frame.
    while (leaf.done() && leaf != entry.root) {
        Routine::Handle outer = entry.root;
        while (outer.promise().child != leaf) outer = outer.promise().child;
        // Unlinked before resuming, because the outer routine destroys the nested frame once its
        // co_await completes.
        outer.promise().child = {};
        leaf = outer;
        leaf.resume();  // its await_resume rethrows the nested routine's error, if any
    }
    m_current = previous;
    --m_running;
    bool stopped = false;
    // Stop marks the entry in the list, not this copy, so the flag is read back by id.
    for (const Entry& e : m_entries)
        if (e.id == entry.id) stopped = e.stopped;
    // Tested before the stop flag: a routine that stops itself and then throws still has its error
    // logged.
    if (entry.root.done()) {
        Finish(entry, entry.root.promise().exception);
        return true;
    }
    if (stopped) {
        entry.root.destroy();
        entry.root = {};
        return true;
    }
    return false;
}

void RoutineScheduler::Finish(Entry& entry, std::exception_ptr error) {
    if (error) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        entry.owner->GetEngine().log.Error("routine on \"" + entry.owner->GetGameObject().Name() +
                                           "\" ended by an exception: " + what);
    }
    entry.root.destroy();
    entry.root = {};
}

void RoutineScheduler::ResumeAll(long frame) {
    m_frame = frame;
    // Entries added while resuming are appended and wait for the next frame.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].stopped || !m_entries[i].root || m_entries[i].startedFrame >= frame) continue;
        Entry copy = m_entries[i];
        const bool ended = Step(copy);
        for (Entry& e : m_entries) {
            if (e.id != copy.id) continue;
            if (ended) e.stopped = true, e.root = {};
        }
    }
    Compact();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    for (Entry& e : m_entries) {
        if (e.id != handle.Id() || e.stopped) continue;
        e.stopped = true;
        // A routine that is running right now is destroyed when it suspends.
        if (e.id != m_current && e.root) {
            e.root.destroy();
            e.root = {};
        }
    }
    if (m_running == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& e : m_entries) {
        if (e.owner != &owner || e.stopped) continue;
        e.stopped = true;
        if (e.id != m_current && e.root) {
            e.root.destroy();
            e.root = {};
        }
    }
    if (m_running == 0) Compact();
}

// An id no longer in the list counts as finished.
bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    for (const Entry& e : m_entries)
        if (e.id == id) return !e.stopped;
    return false;
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    for (const Entry& e : m_entries) n += e.stopped ? 0 : 1;
    return n;
}

void RoutineScheduler::Clear() {
    for (Entry& e : m_entries)
        if (e.root) e.root.destroy();
    m_entries.clear();
}

// Erasing mid-step would shift the entries under ResumeAll's index and make it skip some.
void RoutineScheduler::Compact() {
    if (m_running > 0) return;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.stopped; }),
                    m_entries.end());
}
