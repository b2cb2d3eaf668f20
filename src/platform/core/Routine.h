// Frame routines: C++20 coroutines that the scene resumes once per frame.
//
//     Routine Blink(MeshRenderer* r) {
//         for (int i = 0; i < 3; ++i) {
//             r->SetEnabled(!r->Enabled());
//             co_await NextFrame{};
//         }
//     }
//     StartRoutine(Blink(renderer));       // first step runs at once
//
// A started routine belongs to a component; it ends when its body returns,
// when it is stopped, or when the component's object is deactivated. A routine
// may `co_await` another Routine (run nested, its first step at once, the
// outer one going on when it ends) or a RoutineHandle (wait for a started one
// to finish). An exception thrown inside ends the routine; the scheduler logs
// it with the owner's object name, and an awaiting outer routine gets it
// rethrown at its co_await.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

class Component;
class RoutineScheduler;

/// Something a suspended routine waits for before its next step.
class RoutineWait {
public:
    virtual bool Ready() const = 0;

protected:
    ~RoutineWait() = default;
};

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::exception_ptr exception;
        std::coroutine_handle<promise_type> child;  // the nested routine being awaited
        const RoutineWait* wait = nullptr;           // checked before the next step
        RoutineScheduler* scheduler = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    /// Hands the coroutine frame over to the caller (the scheduler).
    Handle Release() { return std::exchange(m_handle, {}); }

    /// Awaiting a Routine runs it nested: first step at once, the awaiting
    /// routine resumes (in the same frame) when it has finished.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

struct Routine::NestedAwaiter {
    Routine routine;
    bool await_ready() const noexcept { return !routine.m_handle; }
    bool await_suspend(Handle outer);
    void await_resume();
};

inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

/// `co_await NextFrame{}`: go on in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle) const noexcept {}
    void await_resume() const noexcept {}
};

/// `co_await WaitForSeconds{0.5f}`: go on once this much scaled time has passed.
struct WaitForSeconds : RoutineWait {
    float seconds = 0.0f;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return seconds <= 0.0f; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
    bool Ready() const override;

private:
    const class Clock* m_clock = nullptr;
    float m_until = 0.0f;
};

/// Identifies a started routine; knows when it has finished.
class RoutineHandle : public RoutineWait {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, std::uint64_t id) : m_scheduler(scheduler), m_id(id) {}
    bool IsRunning() const;
    bool Ready() const override { return !IsRunning(); }
    std::uint64_t Id() const { return m_id; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = this; }
    void await_resume() const noexcept {}

private:
    RoutineScheduler* m_scheduler = nullptr;
    std::uint64_t m_id = 0;
};

/// Runs the started routines of one scene. Owned by the Scene.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : m_clock(&clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` on `owner` and runs its first step at once. The handle
    /// of a routine that finished in its first step is not running.
    RoutineHandle Start(Component& owner, Routine routine);
    /// Resumes every routine once (those started this frame wait for the next).
    void ResumeAll(long frame);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t RunningCount() const;
    /// Ends every routine at once (the scene going away).
    void Clear();
    const Clock& GetClock() const { return *m_clock; }

private:
    struct Entry {
        std::uint64_t id;
        Component* owner;
        Routine::Handle root;
        long startedFrame;
        bool stopped;
    };
    /// Steps one routine tree; returns true when the routine has ended.
    bool Step(Entry& entry);
    void Finish(Entry& entry, std::exception_ptr error);
    void Compact();

    const Clock* m_clock;
    std::vector<Entry> m_entries;
    std::uint64_t m_nextId = 1;
    long m_frame = 0;
    int m_running = 0;             // > 0 while inside Step: removals are deferred
    std::uint64_t m_current = 0;   // id of the routine being stepped
};
