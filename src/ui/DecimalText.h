// DecimalText: writing whole numbers into interface labels without allocating.
#pragma once

#include <charconv>
#include <string_view>

#include "platform/ui/TextLabel.h"

/// Shows `value` in decimal on `label` (nothing when it is null).
inline void ShowDecimal(TextLabel* label, int value) {
    if (!label) return;
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    label->SetText(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}
