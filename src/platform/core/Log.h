// Log: the engine log. Warnings and errors go to stderr; tests swap in a sink.
#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Writes one line at the given level to the sink (stderr by default).
    void Write(LogLevel level, std::string_view message);
    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }

    /// Replaces where lines go; an empty sink restores the default.
    void SetSink(Sink sink) { m_sink = std::move(sink); }
    /// Lines below this level are dropped (default Info: everything is kept).
    void SetMinimumLevel(LogLevel level) { m_minimum = level; }

private:
    Sink m_sink;
    LogLevel m_minimum = LogLevel::Info;
};
