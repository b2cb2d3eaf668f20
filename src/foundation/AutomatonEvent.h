// AutomatonEvent: a transition token of a state automaton, compared by identity.
//
// Two tokens are the same event only when they are the same object; two
// tokens made with the same name (the game's are all made with "") are
// different events. Tokens can be neither copied nor moved, so an edge keyed
// by one can only be reached through that very object. A state class owns the
// tokens it casts as `static inline const AutomatonEvent` members.
#pragma once

#include <string>

class AutomatonEvent final {
public:
    /// Any name is accepted, "" included; a null name throws std::invalid_argument.
    explicit AutomatonEvent(const char* name);
    AutomatonEvent(const AutomatonEvent&) = delete;
    AutomatonEvent& operator=(const AutomatonEvent&) = delete;

    const std::string& Name() const { return m_name; }

    /// Identity: the same object.
    bool operator==(const AutomatonEvent& other) const { return this == &other; }

private:
    std::string m_name;  // for reading in a debugger; nothing else uses it
};
