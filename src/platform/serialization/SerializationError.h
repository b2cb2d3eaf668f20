// SerializationError: a byte stream that is not a valid object stream, with where and why.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

class SerializationError : public std::runtime_error {
public:
    /// `offset` is the position in the stream where the fault was found.
    SerializationError(std::size_t offset, const std::string& what)
        : std::runtime_error("byte " + std::to_string(offset) + ": " + what), m_offset(offset) {}

    std::size_t Offset() const { return m_offset; }

private:
    std::size_t m_offset;
};
