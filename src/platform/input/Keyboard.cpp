// Keyboard: key state and key names.
#include "platform/input/Keyboard.h"

#include <array>
#include <cctype>
#include <string>

namespace {
// Turns key events into held, down and up bits, and maps keys to names and back. Press and Release
// mark a change only when the held state really changes, and the marks gather until BeginFrame
// clears them. NAMES is indexed by Key's value, so its order must follow the enum.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> NAMES = {
    "Unknown", "A",      "B",   "C",         "D",           "E",    "F",     "G",   "H",   "I",
    "J",       "K",      "L",   "M",         "N",           "O",    "P",     "Q",   "R",   "S",
    "T",       "U",      "V",   "W",         "X",           "Y",    "Z",     "0",   "1",   "2",
    "3",       "4",      "5",   "6",         "7",           "8",    "9",     "F1",  "F2",  "F3",
    "F4",      "F5",     "F6",  "F7",        "F8",          "F9",   "F10",   "F11", "F12", "Space",
    "Enter",   "Escape", "Tab", "Backspace", "PrintScreen", "Left", "Right", "Up",  "Down"};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Case is ignored, so "f12" finds "F12"; the unsigned cast keeps negative chars out of
    // tolower.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

void Keyboard::Press(Key key) {
    if (key == Key::Unknown || key == Key::Count) return;
    // A repeated press of a held key is not a new one.
    if (!m_held.test(Index(key))) m_down.set(Index(key));
    m_held.set(Index(key));
}

void Keyboard::Release(Key key) {
    if (key == Key::Unknown || key == Key::Count) return;
    // A tap within one frame leaves both down and up set.
    if (m_held.test(Index(key))) m_up.set(Index(key));
    m_held.reset(Index(key));
}

void Keyboard::ReleaseAll() {
    // Merged before the reset, which would lose the held keys.
    m_up |= m_held;
    m_held.reset();
}

Key Keyboard::FromName(std::string_view name) {
    for (std::size_t i = 1; i < NAMES.size(); ++i)
        if (SameName(NAMES[i], name)) return static_cast<Key>(i);
    return Key::Unknown;
}

std::string_view Keyboard::Name(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < NAMES.size() ? NAMES[i] : NAMES[0];
}
