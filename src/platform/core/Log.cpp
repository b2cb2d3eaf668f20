/*
 * Filters lines by level, then sends them to one destination.
 */
#include "platform/core/Log.h"

#include <cstdio>

void Log::Write(LogLevel level, std::string_view message) {
    if (level < m_minimum) return;
    if (m_sink) {
        m_sink(level, message);
        return;
    }
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    // The view need not end in a NUL, so its length bounds the print.
    std::fprintf(out, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
    std::fflush(out);
}
