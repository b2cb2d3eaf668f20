// FloatCharconv: std::to_chars and std::from_chars for float and double in
// the browser build, whose C++ library (libc++ 13) has them for integers
// only. Force-included there (see cmake/Web.cmake); other builds use their
// library's own.
#pragma once

#include "platform/web/compat/FloatText.h"

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    return float_text::ToChars(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return float_text::ToChars(first, last, value, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return float_text::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return float_text::FromChars(first, last, value);
}
}  // namespace std
