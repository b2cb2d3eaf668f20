// Secret: a configuration value that must never be logged or shown (an SDK
// key). It has no stream operator and no conversion to text; the one way to
// read it is Reveal(), used only where it is handed to its client.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : m_value(std::move(value)) {}

    bool Empty() const { return m_value.empty(); }
    std::size_t Length() const { return m_value.size(); }

    /// The value itself: hand it to its client, never to a log, a label or a file.
    std::string_view Reveal() const { return m_value; }

    bool operator==(const Secret&) const = default;

private:
    std::string m_value;
};
