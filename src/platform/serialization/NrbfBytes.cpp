// NrbfBytes: little-endian integers and length-prefixed strings, bounds-checked.
#include "platform/serialization/NrbfBytes.h"

#include <limits>

#include "platform/serialization/SerializationError.h"

// --- writing

void NrbfByteWriter::WriteInt32(std::int32_t value) {
    // Cast through the unsigned type, so -2 goes out as FE FF FF FF.
    WriteRaw(static_cast<std::uint32_t>(value), 4);
}

// Low byte first: 0x1234 with size 2 gives 34 12. A size above 8 would shift past the width of
// `bits`.
void NrbfByteWriter::WriteRaw(std::uint64_t bits, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void NrbfByteWriter::WriteString(std::string_view text) {
    // The length goes in 7-bit groups, low first; the high bit says another group follows.
    auto length = static_cast<std::uint32_t>(text.size());
    // The test comes last so that an empty string still writes its one zero byte. A length of 300
    // becomes AC 02: the low seven bits, 0x2C, with the high bit set, then 2.
    do {
        std::uint8_t group = length & 0x7F;
        length >>= 7;
        if (length != 0) group |= 0x80;
        m_bytes.push_back(group);
    } while (length != 0);
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

// --- reading

void NrbfByteReader::Fail(std::size_t offset, const std::string& what) const {
    throw SerializationError(offset, what);
}

// Compares with what is left instead of adding to the offset, so a huge count cannot wrap round.
void NrbfByteReader::Need(std::size_t count, std::string_view what) const {
    if (Remaining() < count)
        Fail("the data ends inside the " + std::string(what) + " (" + std::to_string(count) +
             " bytes needed, " + std::to_string(Remaining()) + " left)");
}

std::uint8_t NrbfByteReader::ReadByte(std::string_view what) {
    Need(1, what);
    return m_bytes[m_offset++];
}

std::int32_t NrbfByteReader::ReadInt32(std::string_view what) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadRaw(4, what)));
}

// The whole size is checked before any byte is read, so a failed read leaves the offset where it
// was.
std::uint64_t NrbfByteReader::ReadRaw(std::size_t size, std::string_view what) {
    Need(size, what);
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < size; ++i)
        bits |= static_cast<std::uint64_t>(m_bytes[m_offset + i]) << (8 * i);
    m_offset += size;
    return bits;
}

std::string NrbfByteReader::ReadString(std::string_view what) {
    // Kept so that a bad length is reported at its prefix, not after it.
    const std::size_t start = m_offset;
    std::uint64_t length = 0;
    for (int group = 0;; ++group) {
        // Five groups carry up to 35 bits, hence the 64-bit `length` and the separate check
        // against the Int32 maximum below.
        if (group == 5) Fail(start, "the length of the " + std::string(what) + " runs over 5 bytes");
        const std::uint8_t b = ReadByte(std::string(what) + " length");
        length |= static_cast<std::uint64_t>(b & 0x7F) << (7 * group);
        if ((b & 0x80) == 0) break;
    }
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        Fail(start, "the " + std::string(what) + " claims " + std::to_string(length) + " bytes");
    // Checked before the string is built, so a false length cannot cause a huge allocation.
    if (length > Remaining())
        Fail(start, "the " + std::string(what) + " claims " + std::to_string(length) + " bytes but only " +
                        std::to_string(Remaining()) + " are left");
    std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_offset),
                     static_cast<std::size_t>(length));
    // The offset has not moved yet, so the error points at the first byte of the text.
    if (!IsValidUtf8(text)) Fail(m_offset, "the " + std::string(what) + " is not valid UTF-8");
    m_offset += static_cast<std::size_t>(length);
    return text;
}

// The lead byte tells how many continuation bytes follow; their bits are gathered into `code`,
// which is then checked for range. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = s[i];
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // `n - i` counts the lead byte too: a three-byte form has `extra` 2 and needs at least 3
        // bytes left.
        if (n - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // kSmallest holds the lowest code that needs each length. C0 80 decodes to 0, below 0x80,
        // so it is refused as overlong; F4 90 80 80 decodes to 0x110000 and is over the top.
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}
