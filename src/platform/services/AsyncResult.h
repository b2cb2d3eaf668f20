// AsyncResult<T>: the answer of an outside client's call that finishes later,
// perhaps on another thread. A handle to shared state: copies see the same
// answer. A continuation attached to it runs once with the finished result:
// at once, on the attaching thread, when the answer is already there;
// otherwise on whichever thread completes it (so it must be safe to run on
// any thread, and must not throw).
//
//     AsyncResult<DependencyStatus> check = firebase.CheckAndFixDependenciesAsync();
//     check.ContinueWith([](const AsyncResult<DependencyStatus>& done) { Use(done.Result()); });
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

template <typename T>
class AsyncResult {
public:
    using Continuation = std::function<void(const AsyncResult&)>;

    /// A result still to come.
    AsyncResult() : m_state(std::make_shared<State>()) {}

    // --- reading (any thread)
    bool IsCompleted() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->value.has_value();
    }
    /// The answer. Throws std::logic_error while it is still to come; a
    /// continuation always finds it there.
    const T& Result() const {
        std::lock_guard lock(m_state->mutex);
        if (!m_state->value) throw std::logic_error("AsyncResult: the result is not there yet");
        return *m_state->value;  // never changes once given
    }

    /// Runs `continuation` once the answer is there (see the file comment for the thread).
    void ContinueWith(Continuation continuation) const {
        {
            std::lock_guard lock(m_state->mutex);
            if (!m_state->value) {
                m_state->continuations.push_back(std::move(continuation));
                return;
            }
        }
        continuation(*this);
    }

    // --- for the client
    /// Gives the answer, from any thread, and runs the continuations attached
    /// so far on this thread. Only the first answer counts; false for later ones.
    bool Complete(T value) const {
        std::vector<Continuation> waiting;
        {
            std::lock_guard lock(m_state->mutex);
            if (m_state->value) return false;
            m_state->value.emplace(std::move(value));
            waiting.swap(m_state->continuations);
        }
        for (Continuation& c : waiting) c(*this);
        return true;
    }

private:
    struct State {
        std::mutex mutex;
        std::optional<T> value;
        std::vector<Continuation> continuations;  // attached before the answer came
    };
    std::shared_ptr<State> m_state;
};
