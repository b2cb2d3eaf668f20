// Event<Args...>: a multicast callback list.
//
// Handlers are identified by (object, member function) or by a free function,
// so the same handler can be unsubscribed and subscribed again, which moves it
// to the end of the list. Raising calls the handlers in subscription order,
// as the list stood when the raise began: handlers that subscribe or
// unsubscribe others during a raise change the next raise, not this one.
// Raising allocates nothing; subscribing and unsubscribing build a new list.
//
//     Event<int> OnScore;
//     OnScore.Subscribe<&ScoreLabel::Show>(this);
//     OnScore.Unsubscribe<&ScoreLabel::Show>(this);
//     OnScore.Raise(12);
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

namespace event_detail {
template <typename M>
struct MemberClass;
template <typename C, typename R, typename... A>
struct MemberClass<R (C::*)(A...)> {
    using Type = C;
};
template <typename C, typename R, typename... A>
struct MemberClass<R (C::*)(A...) const> {
    using Type = const C;
};
}  // namespace event_detail

template <typename... Args>
class Event {
public:
    using Thunk = void (*)(void* target, Args... args);

    /// Adds `target->*Method` at the end of the list, even if it is already there.
    template <auto Method>
    void Subscribe(typename event_detail::MemberClass<decltype(Method)>::Type* target) {
        Add({const_cast<void*>(static_cast<const void*>(target)), &MemberThunk<Method>});
    }
    /// Removes the first `target->*Method` from the list, if present.
    template <auto Method>
    void Unsubscribe(typename event_detail::MemberClass<decltype(Method)>::Type* target) {
        Remove({const_cast<void*>(static_cast<const void*>(target)), &MemberThunk<Method>});
    }
    /// Unsubscribe then subscribe: the handler ends up once, at the end.
    template <auto Method>
    void Resubscribe(typename event_detail::MemberClass<decltype(Method)>::Type* target) {
        Unsubscribe<Method>(target);
        Subscribe<Method>(target);
    }

    /// Free-function handlers: `Subscribe<&OnAnything>()`.
    template <void (*Function)(Args...)>
    void Subscribe() {
        Add({nullptr, &FunctionThunk<Function>});
    }
    template <void (*Function)(Args...)>
    void Unsubscribe() {
        Remove({nullptr, &FunctionThunk<Function>});
    }

    /// Calls every handler of the list as it stands now, in order.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = m_list;  // the snapshot this raise walks
        if (!list) return;
        for (const Handler& h : *list) h.thunk(h.target, args...);
    }

    std::size_t Count() const { return m_list ? m_list->size() : 0; }
    /// Drops every handler (tests, and class-wide events between scenes).
    void Clear() { m_list.reset(); }

private:
    struct Handler {
        void* target;
        Thunk thunk;
        bool operator==(const Handler& o) const { return target == o.target && thunk == o.thunk; }
    };
    using List = std::vector<Handler>;

    template <auto Method>
    static void MemberThunk(void* target, Args... args) {
        using C = typename event_detail::MemberClass<decltype(Method)>::Type;
        (static_cast<C*>(target)->*Method)(args...);
    }
    template <void (*Function)(Args...)>
    static void FunctionThunk(void*, Args... args) {
        Function(args...);
    }

    void Add(Handler h) {
        auto next = m_list ? std::make_shared<List>(*m_list) : std::make_shared<List>();
        next->push_back(h);
        m_list = std::move(next);
    }
    void Remove(Handler h) {
        if (!m_list) return;
        for (std::size_t i = 0; i < m_list->size(); ++i) {
            if ((*m_list)[i] == h) {
                auto next = std::make_shared<List>(*m_list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                m_list = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> m_list;
};
