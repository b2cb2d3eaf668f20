// AAutomatonBase<State, AI>: a finite-state automaton component whose states
// are components on the same scene object, with transitions keyed by events.
//
// The subclass, in its Awake, assigns `currentState` and adds every edge;
// from then on only CastEvent moves the automaton. The base never enters the
// initial state itself: when that happens is the subclass's decision.
// `State` implements IState and the command interface `AI`; the subclass
// implements `AI` by forwarding each command to the current state.
//
// A cast runs the current state's OnExit, looks the target up, makes it
// current and only then runs its OnEnter, so an OnEnter may cast the next
// event at once: the nested cast starts from the state just entered and the
// outer one has nothing left to do. States and events are compared by
// identity (their addresses).
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "foundation/AutomatonEvent.h"
#include "foundation/IState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

template <typename State, typename AI>
class AAutomatonBase : public Component {
public:
    /// Runs the current state's OnExit, then enters the target of its edge for
    /// `ev`. Without such an edge it throws std::out_of_range after that OnExit,
    /// the current state unchanged; before an initial state, std::logic_error.
    void CastEvent(const AutomatonEvent& ev);

    /// The state the automaton is in (nullptr until the subclass assigns one).
    State* CurrentState() const { return currentState; }

    /// Raised whenever a state becomes current, after the switch and before
    /// its OnEnter, so a cast made inside that OnEnter is heard after it.
    Event<State&> OnStateEntered;

protected:
    AAutomatonBase() = default;

    /// Records source --ev--> target; called while the subclass builds its
    /// table. A second edge for the same (source, event) throws
    /// std::invalid_argument and the first stays; so do null states.
    void AddEdge(State* source, const AutomatonEvent& ev, State* target);

    /// Enters the current state directly, with no exit and no event (a subclass's first entry).
    void EnterCurrentState() {
        if (!currentState) return;
        OnStateEntered.Raise(*currentState);
        currentState->OnEnter();
    }

    State* currentState = nullptr;

private:
    std::string Where() const { return "automaton on \"" + GetGameObject().Name() + "\": "; }

    std::unordered_map<const State*, std::unordered_map<const AutomatonEvent*, State*>> m_edges;
};

template <typename State, typename AI>
void AAutomatonBase<State, AI>::AddEdge(State* source, const AutomatonEvent& ev, State* target) {
    static_assert(std::is_base_of_v<IState, State>, "automaton states implement IState");
    static_assert(std::is_base_of_v<AI, State>, "automaton states answer every command of the automaton");
    if (!source || !target) throw std::invalid_argument(Where() + "an edge needs both of its states");
    auto& leaving = m_edges[source];  // an inner table the first time an edge leaves `source`
    if (!leaving.emplace(&ev, target).second)
        throw std::invalid_argument(Where() + "an edge for this event already leaves this state");
}

template <typename State, typename AI>
void AAutomatonBase<State, AI>::CastEvent(const AutomatonEvent& ev) {
    if (!currentState) throw std::logic_error(Where() + "an event was cast before the initial state was set");
    currentState->OnExit();
    const auto from = m_edges.find(currentState);
    if (from == m_edges.end()) throw std::out_of_range(Where() + "the current state has no edges");
    const auto to = from->second.find(&ev);
    if (to == from->second.end())
        throw std::out_of_range(Where() + "no edge for this event from the current state");
    currentState = to->second;
    OnStateEntered.Raise(*currentState);
    currentState->OnEnter();
}
