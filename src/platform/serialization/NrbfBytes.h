// NrbfBytes: the value encodings of the object stream: little-endian integers
// and length-prefixed UTF-8 strings, written to a growing buffer and read from
// a bounded one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Appends encoded values to a byte buffer.
class NrbfByteWriter {
public:
    void WriteByte(std::uint8_t value) { m_bytes.push_back(value); }
    void WriteInt32(std::int32_t value);
    /// Little-endian, `size` bytes of `bits` (1, 2, 4 or 8).
    void WriteRaw(std::uint64_t bits, std::size_t size);
    /// The byte length as a 7-bit variable-length prefix, then the bytes.
    void WriteString(std::string_view text);

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

/// Reads encoded values from a byte span; never reads past its end. Every
/// read names what it reads, so a fault (SerializationError) says where and what.
class NrbfByteReader {
public:
    explicit NrbfByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint8_t ReadByte(std::string_view what);
    std::int32_t ReadInt32(std::string_view what);
    /// `size` bytes (1, 2, 4 or 8), little-endian.
    std::uint64_t ReadRaw(std::size_t size, std::string_view what);
    /// A length-prefixed string; the prefix is at most 5 bytes, the length fits
    /// in what is left, and the text is valid UTF-8.
    std::string ReadString(std::string_view what);

    std::size_t Offset() const { return m_offset; }
    std::size_t Remaining() const { return m_bytes.size() - m_offset; }
    bool AtEnd() const { return m_offset == m_bytes.size(); }

    /// Throws a SerializationError at `offset` (the current one by default).
    [[noreturn]] void Fail(const std::string& what) const { Fail(m_offset, what); }
    [[noreturn]] void Fail(std::size_t offset, const std::string& what) const;

private:
    void Need(std::size_t count, std::string_view what) const;

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
};

/// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view text);
