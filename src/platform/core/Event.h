// Event<Args...>: a multicast callback list, and EventSubscriber, the base
// of every object whose member functions handle events.
//
// Handlers are identified by (object, member function) or by a free function,
// so the same handler can be unsubscribed and subscribed again, which moves it
// to the end of the list. Raising calls the handlers in subscription order,
// as the list stood when the raise began: handlers that subscribe or
// unsubscribe others during a raise change the next raise, not this one.
// Raising allocates nothing; subscribing and unsubscribing build a new list.
//
// Lifetime: the object of a member handler must be an EventSubscriber
// (every Component is one). Subscriber and event know each other, so a
// subscriber that is destroyed leaves every event it is still on, and an
// event that is destroyed lets go of its subscribers: no event ever reaches
// an object that is gone, whatever the object forgot to unsubscribe.
// Objects die between raises (the scene frees them at the end of a frame),
// never inside one.
//
//     Event<int> OnScore;
//     OnScore.Subscribe<&ScoreLabel::Show>(this);
//     OnScore.Unsubscribe<&ScoreLabel::Show>(this);
//     OnScore.Raise(12);
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

class EventSubscriber;

/// The side of an event that a subscriber sees: it can be told to let go.
class EventSource {
public:
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;

protected:
    EventSource() = default;
    ~EventSource() = default;

private:
    friend class EventSubscriber;
    /// Removes every handler of `subscriber`; its record of this event is the caller's to clear.
    virtual void DropSubscriber(const EventSubscriber& subscriber) = 0;
};

/// An object that handles events. It remembers the events it is on (once per
/// handler) and leaves them all when it is destroyed or told to. A copy starts
/// on no event: handlers are bound to an object's address.
class EventSubscriber {
public:
    EventSubscriber() = default;
    EventSubscriber(const EventSubscriber&) {}
    EventSubscriber& operator=(const EventSubscriber&) { return *this; }
    ~EventSubscriber() { LeaveAllEvents(); }

    /// Removes every handler of this object from every event.
    void LeaveAllEvents() {
        std::vector<EventSource*> sources;
        sources.swap(m_sources);
        for (EventSource* source : sources) source->DropSubscriber(*this);
    }
    /// The number of handlers of this object on events.
    std::size_t SubscriptionCount() const { return m_sources.size(); }

private:
    template <typename... Args>
    friend class Event;
    void Joined(EventSource* source) { m_sources.push_back(source); }
    void Left(EventSource* source) {
        const auto found = std::find(m_sources.begin(), m_sources.end(), source);
        if (found != m_sources.end()) m_sources.erase(found);
    }

    std::vector<EventSource*> m_sources;  // one entry per handler on an event
};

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
template <auto Method>
using TargetOf = typename MemberClass<decltype(Method)>::Type;
}  // namespace event_detail

template <typename... Args>
class Event final : public EventSource {
public:
    using Thunk = void (*)(void* target, Args... args);

    Event() = default;
    ~Event() { Clear(); }

    /// Adds `target->*Method` at the end of the list, even if it is already there.
    template <auto Method>
    void Subscribe(event_detail::TargetOf<Method>* target) {
        Add(MemberHandler<Method>(target));
    }
    /// Removes the first `target->*Method` from the list, if present.
    template <auto Method>
    void Unsubscribe(event_detail::TargetOf<Method>* target) {
        Remove(MemberHandler<Method>(target));
    }
    /// Unsubscribe then subscribe: the handler ends up once, at the end.
    template <auto Method>
    void Resubscribe(event_detail::TargetOf<Method>* target) {
        Unsubscribe<Method>(target);
        Subscribe<Method>(target);
    }

    /// Free-function handlers: `Subscribe<&OnAnything>()`.
    template <void (*Function)(Args...)>
    void Subscribe() {
        Add({nullptr, &FunctionThunk<Function>, nullptr});
    }
    template <void (*Function)(Args...)>
    void Unsubscribe() {
        Remove({nullptr, &FunctionThunk<Function>, nullptr});
    }

    /// Calls every handler of the list as it stands now, in order.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = m_list;  // the snapshot this raise walks
        if (!list) return;
        for (const Handler& h : *list) h.thunk(h.target, args...);
    }

    std::size_t Count() const { return m_list ? m_list->size() : 0; }
    /// Drops every handler.
    void Clear() {
        if (!m_list) return;
        for (const Handler& h : *m_list)
            if (h.subscriber) h.subscriber->Left(this);
        m_list.reset();
    }

private:
    struct Handler {
        void* target;
        Thunk thunk;
        EventSubscriber* subscriber;  // the target as a subscriber; nullptr for free functions
        bool operator==(const Handler& o) const { return target == o.target && thunk == o.thunk; }
    };
    using List = std::vector<Handler>;

    template <auto Method>
    static Handler MemberHandler(event_detail::TargetOf<Method>* target) {
        using C = std::remove_const_t<event_detail::TargetOf<Method>>;
        static_assert(std::is_base_of_v<EventSubscriber, C>,
                      "an event handler's object must derive from EventSubscriber (every Component "
                      "does), so that it leaves its events when it is destroyed");
        C* object = const_cast<C*>(target);
        return {static_cast<void*>(object), &MemberThunk<Method>, static_cast<EventSubscriber*>(object)};
    }
    template <auto Method>
    static void MemberThunk(void* target, Args... args) {
        using C = event_detail::TargetOf<Method>;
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
        if (h.subscriber) h.subscriber->Joined(this);
    }
    void Remove(Handler h) {
        if (!m_list) return;
        for (std::size_t i = 0; i < m_list->size(); ++i) {
            if ((*m_list)[i] == h) {
                auto next = std::make_shared<List>(*m_list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                m_list = std::move(next);
                if (h.subscriber) h.subscriber->Left(this);
                return;
            }
        }
    }
    void DropSubscriber(const EventSubscriber& subscriber) override {
        if (!m_list) return;
        const auto mine = [&](const Handler& h) { return h.subscriber == &subscriber; };
        if (std::none_of(m_list->begin(), m_list->end(), mine)) return;
        auto next = std::make_shared<List>(*m_list);
        next->erase(std::remove_if(next->begin(), next->end(), mine), next->end());
        m_list = std::move(next);
    }

    std::shared_ptr<const List> m_list;
};
