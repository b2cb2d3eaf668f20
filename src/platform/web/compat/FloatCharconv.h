// FloatCharconv: std::to_chars and std::from_chars for float and double in
// the browser build, whose C++ library (libc++ 13) has them for integers
// only. Force-included there (see cmake/Web.cmake); other builds use their
// library's own. The text is the shortest that reads back to the same value,
// in the plain or exponent form printf's %g chooses.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace ballgame_charconv {
template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value, int maxDigits) {
    char text[64];
    int length = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text, nullptr))
                                                  : static_cast<T>(std::strtod(text, nullptr));
        if (back == value || value != value) break;
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    // from_chars takes no leading space and no '+'; strto* would.
    char text[128];
    const std::size_t length = static_cast<std::size_t>(last - first);
    if (length == 0 || length >= sizeof text || *first == ' ' || *first == '\t' || *first == '+')
        return {first, std::errc::invalid_argument};
    std::memcpy(text, first, length);
    text[length] = '\0';
    char* end = nullptr;
    errno = 0;
    const T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text, &end))
                                                : static_cast<T>(std::strtod(text, &end));
    if (end == text) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text);
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = parsed;
    return {ptr, std::errc()};
}
}  // namespace ballgame_charconv

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    return ballgame_charconv::ToChars(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return ballgame_charconv::ToChars(first, last, value, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return ballgame_charconv::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return ballgame_charconv::FromChars(first, last, value);
}
}  // namespace std
