// NrbfStream: a flat object to the binary object stream (MS-NRBF) and back.
//
// A written stream is: the header (root object 1), the code library (id 2),
// the class record with every member's name and primitive type, the member
// values straight after it, and the end of the message. The reader takes any
// stream of those four record kinds, checks every record and length against
// the bytes it has, never reads past their end, and returns the root object.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/serialization/BinaryObject.h"

/// The stream for `object`. Throws std::invalid_argument for an object the
/// stream cannot carry (no class name, a member type without a fixed size,
/// two members of one name).
std::vector<std::uint8_t> WriteNrbf(const BinaryObject& object);

/// The root object of `bytes`. Throws SerializationError naming the byte
/// offset and what is wrong. Bytes after the end of the message are not read.
BinaryObject ReadNrbf(std::span<const std::uint8_t> bytes);
