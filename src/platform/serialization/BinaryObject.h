// BinaryObject: one flat object as the object stream carries it: the code
// library that defines its class, the class name, and its primitive members in
// declaration order (the order is part of the stream).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/serialization/NrbfFormat.h"

/// One named primitive value; `bits` holds its little-endian bytes.
struct BinaryMember {
    std::string name;
    NrbfPrimitiveType type = NrbfPrimitiveType::Int32;
    std::uint64_t bits = 0;

    static BinaryMember Int32(std::string name, std::int32_t value) {
        return {std::move(name), NrbfPrimitiveType::Int32, static_cast<std::uint32_t>(value)};
    }
    /// The value when the member is an Int32; nothing otherwise.
    std::optional<std::int32_t> AsInt32() const {
        if (type != NrbfPrimitiveType::Int32) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }
    bool operator==(const BinaryMember&) const = default;
};

class BinaryObject {
public:
    std::string libraryName;  // full name of the code library, e.g. "Name, Version=..., Culture=...,
                              // PublicKeyToken=..."
    std::string className;    // as the library names it
    std::vector<BinaryMember> members;

    /// Appends an Int32 member (declaration order is the order of the calls).
    BinaryObject& AddInt32(std::string name, std::int32_t value) {
        members.push_back(BinaryMember::Int32(std::move(name), value));
        return *this;
    }
    /// The member with this name, or nullptr.
    const BinaryMember* Find(std::string_view name) const {
        for (const BinaryMember& m : members)
            if (m.name == name) return &m;
        return nullptr;
    }
    bool operator==(const BinaryObject&) const = default;
};
