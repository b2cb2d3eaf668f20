// NrbfFormat: the record and type codes of the binary object stream (MS-NRBF) that the save layer uses.
//
// Only the records a flat object of primitive members needs are known here:
// the stream header, a code library, a class with members and types, and the
// end of the message. Every other code is refused by the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// The first byte of every record.
enum class NrbfRecordType : std::uint8_t {
    SerializationHeader = 0x00,
    ClassWithMembersAndTypes = 0x05,
    MessageEnd = 0x0B,
    BinaryLibrary = 0x0C,
};

/// How a member of a class record is typed; only primitive members are supported.
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
};

/// The primitive types of the format, with their codes.
enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// The stream version this layer reads and writes.
inline constexpr std::int32_t NRBF_MAJOR_VERSION = 1;
inline constexpr std::int32_t NRBF_MINOR_VERSION = 0;

/// Bytes of one value of a fixed-size primitive type; 0 for the types this
/// layer does not carry (Char, Decimal, Null, String and unknown codes).
constexpr std::size_t NrbfPrimitiveSize(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
            return 1;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

/// The type's name for messages ("Int32"), or "unknown".
std::string_view NrbfPrimitiveName(NrbfPrimitiveType type);
