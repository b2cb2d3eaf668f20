// FloatText: float and double to the shortest text that reads back to the
// same value, and back,
// with std::to_chars and std::from_chars's rules (no leading space, no '+',
// the end of what was read). The browser build's C++ library (libc++ 13)
// lacks those two for floating point; FloatCharconv.h fills them in from here.
#pragma once

#include <cctype>
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace float_text {
/// `maxDigits`: 9 for float, 17 for double (enough for any value). Like
/// std::to_chars without a format: the shorter of the plain and the exponent
/// form, the plain one on a tie ("270", "0.1", "1e-07", "1e+20").
template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value, int maxDigits) {
    const auto readsBack = [value](const char* text) {
        return (sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text, nullptr))
                                           : static_cast<T>(std::strtod(text, nullptr))) == value;
    };
    char exponent[64];
    char plain[512];
    int length = std::snprintf(exponent, sizeof exponent, "%g", static_cast<double>(value));  // inf, nan
    const char* text = exponent;
    if (std::isfinite(value)) {
        for (int digits = 1; digits <= maxDigits; ++digits) {
            length = std::snprintf(exponent, sizeof exponent, "%.*e", digits - 1, static_cast<double>(value));
            if (readsBack(exponent)) break;
        }
        // The plain form only grows with more decimals: stop once it is longer.
        for (int decimals = 0;; ++decimals) {
            const int plainLength = std::snprintf(plain, sizeof plain, "%.*f", decimals, static_cast<double>(value));
            if (plainLength > length || plainLength >= static_cast<int>(sizeof plain)) break;
            if (readsBack(plain)) {
                text = plain;
                length = plainLength;
                break;
            }
        }
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

/// Texts of 128 characters or more are refused as invalid.
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    char text[128];
    std::size_t length = static_cast<std::size_t>(last - first);
    // from_chars takes no leading space and no '+', which strto* would.
    if (length == 0 || length >= sizeof text || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
        return {first, std::errc::invalid_argument};
    // Nor hexadecimal: "0x10" is the number 0 followed by "x10".
    const std::size_t sign = *first == '-' ? 1 : 0;
    if (length > sign + 1 && first[sign] == '0' && (first[sign + 1] == 'x' || first[sign + 1] == 'X'))
        length = sign + 1;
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
}  // namespace float_text
