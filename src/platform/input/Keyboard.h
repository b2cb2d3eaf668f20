// Keyboard: the keys of the desktop keyboard, as the game reads them each
// frame (developer tools: the screenshot key). An engine service, fed by the
// desktop event pump; headless runs have one that no key ever reaches.
#pragma once

#include <bitset>
#include <string_view>

// clang-format off
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Enter, Escape, Tab, Backspace, PrintScreen,
    Left, Right, Up, Down,
    Count
};
// clang-format on

class Keyboard {
public:
    /// Held down now.
    bool GetKey(Key key) const { return m_held.test(Index(key)); }
    /// Went down during this frame.
    bool GetKeyDown(Key key) const { return m_down.test(Index(key)); }
    /// Came up during this frame.
    bool GetKeyUp(Key key) const { return m_up.test(Index(key)); }

    // --- for the event pump
    /// Forgets this frame's presses and releases; call before a frame's events.
    void BeginFrame() {
        m_down.reset();
        m_up.reset();
    }
    void Press(Key key);
    void Release(Key key);
    /// Releases every key (focus lost: the releases will not arrive).
    void ReleaseAll();

    /// "F12", "P", "Space", "PrintScreen", "5"...: the key of a name, Key::Unknown if none.
    static Key FromName(std::string_view name);
    static std::string_view Name(Key key);

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t COUNT = static_cast<std::size_t>(Key::Count);
    std::bitset<COUNT> m_held, m_down, m_up;
};
