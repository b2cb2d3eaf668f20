// NrbfStream: writes one flat object as an object stream and reads one back, checking every record.
#include "platform/serialization/NrbfStream.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/serialization/NrbfBytes.h"
#include "platform/serialization/SerializationError.h"

namespace {
// Turns a BinaryObject into one byte sequence and parses such a sequence back. WriteNrbf checks
// the whole object first, then emits the records in a fixed order. ReadNrbf checks the header,
// then loops over the records and hands library and class records to the helpers, which file their
// results by id in a StreamTables that lives for that one call. The message-end record ends the
// loop, and the object whose id the header named is moved out.
constexpr std::int32_t ROOT_OBJECT_ID = 1;
constexpr std::int32_t HEADER_ID = -1;
constexpr std::int32_t LIBRARY_ID = 2;

std::string Quoted(const std::string& name) {
    return "'" + name + "'";
}

std::string Hex(std::uint8_t b) {
    // The text is four characters, such as 0x0B for 11, so it fits the buffer with its terminator.
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(b));
    return text;
}

/// What the reader has seen so far: libraries by id, objects by id.
struct StreamTables {
    std::vector<std::pair<std::int32_t, std::string>> libraries;
    std::vector<std::pair<std::int32_t, BinaryObject>> objects;

    // The pointer leads into the vector, so adding a library can invalidate it; use it before the
    // next library is stored.
    const std::string* Library(std::int32_t id) const {
        for (const auto& [key, name] : libraries)
            if (key == id) return &name;
        return nullptr;
    }
    // Not const, unlike Library, so that ReadNrbf can move the root object out of the table.
    BinaryObject* Object(std::int32_t id) {
        for (auto& [key, object] : objects)
            if (key == id) return &object;
        return nullptr;
    }
};

void ReadLibrary(NrbfByteReader& in, StreamTables& tables) {
    const std::size_t at = in.Offset();
    const std::int32_t id = in.ReadInt32("library id");
    std::string name = in.ReadString("library name");
    if (tables.Library(id)) in.Fail(at, "library id " + std::to_string(id) + " is defined twice");
    tables.libraries.emplace_back(id, std::move(name));
}

// Parses the record behind its type byte: object id, class name, member count and names, a column
// of binary types, a column of primitive types, the library id, then the values. Each offset is
// saved before its read, so an error points to the field's first byte. The code after a check
// relies on Fail not returning.
void ReadClassWithMembersAndTypes(NrbfByteReader& in, StreamTables& tables) {
    const std::size_t idAt = in.Offset();
    const std::int32_t id = in.ReadInt32("object id");
    if (id == 0) in.Fail(idAt, "object id 0 is not allowed");
    if (tables.Object(id)) in.Fail(idAt, "object id " + std::to_string(id) + " is defined twice");

    BinaryObject object;
    const std::size_t nameAt = in.Offset();
    object.className = in.ReadString("class name");
    if (object.className.empty()) in.Fail(nameAt, "the class name is empty");
    const std::string cls = "class " + Quoted(object.className);

    const std::size_t countAt = in.Offset();
    // The count comes from the stream, so it is bounded before the resize below allocates for it.
    // With 40 bytes left after the count, 10 members pass and 11 are refused.
    const std::int32_t count = in.ReadInt32("member count of " + cls);
    // Every member takes at least a name length, two type bytes and a value byte.
    if (count < 0 || static_cast<std::size_t>(count) > in.Remaining() / 4)
        in.Fail(countAt, cls + " claims " + std::to_string(count) + " members, more than the " +
                             std::to_string(in.Remaining()) + " bytes left can hold");
    object.members.resize(static_cast<std::size_t>(count));

    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t at = in.Offset();
        std::string name = in.ReadString("name of member " + std::to_string(i + 1) + " of " + cls);
        // Must come before the duplicate check: the entries after this one exist already but have
        // no names yet.
        if (name.empty())
            in.Fail(at, "member " + std::to_string(i + 1) + " of " + cls + " has an empty name");
        if (object.Find(name)) in.Fail(at, cls + " has two members named " + Quoted(name));
        object.members[static_cast<std::size_t>(i)].name = std::move(name);
    }
    // The types are stored by column, not by member, hence the separate loops. Two Int32 members
    // give the bytes 0 0 here and 8 8 in the next loop.
    for (BinaryMember& m : object.members) {
        const std::size_t at = in.Offset();
        const std::uint8_t binaryType = in.ReadByte("binary type of member " + Quoted(m.name));
        if (binaryType != static_cast<std::uint8_t>(NrbfBinaryType::Primitive))
            in.Fail(at, "member " + Quoted(m.name) + " of " + cls + " has binary type " +
                            std::to_string(binaryType) + "; only primitive members are supported");
    }
    for (BinaryMember& m : object.members) {
        const std::size_t at = in.Offset();
        m.type = static_cast<NrbfPrimitiveType>(in.ReadByte("primitive type of member " + Quoted(m.name)));
        // Size 0 covers both known types that are not carried, such as String (18), and codes
        // outside the enum, so the value loop below always has a real width.
        if (NrbfPrimitiveSize(m.type) == 0)
            in.Fail(at, "member " + Quoted(m.name) + " of " + cls + " has primitive type " +
                            std::to_string(static_cast<int>(m.type)) + " (" +
                            std::string(NrbfPrimitiveName(m.type)) + "), which is not supported");
    }
    const std::size_t libraryAt = in.Offset();
    const std::int32_t libraryId = in.ReadInt32("library id of " + cls);
    const std::string* library = tables.Library(libraryId);
    if (!library)
        in.Fail(libraryAt,
                cls + " names library " + std::to_string(libraryId) + ", which no earlier record defines");
    object.libraryName = *library;

    // Values have no separators; the width comes from the type alone. An Int32 followed by a
    // Boolean takes 4 + 1 bytes.
    for (BinaryMember& m : object.members) {
        const std::size_t at = in.Offset();
        m.bits = in.ReadRaw(NrbfPrimitiveSize(m.type), "value of member " + Quoted(m.name));
        if (m.type == NrbfPrimitiveType::Boolean && m.bits > 1)
            in.Fail(at, "member " + Quoted(m.name) + " is a Boolean of value " + std::to_string(m.bits));
    }
    // The object enters the table only when complete, so a lookup by id cannot find a half-read
    // one.
    tables.objects.emplace_back(id, std::move(object));
}
}  // namespace

// --- writing

std::vector<std::uint8_t> WriteNrbf(const BinaryObject& object) {
    // All checks run before the first byte is produced. An empty class name, an unnamed member, a
    // type of size 0 and a repeated name would each be refused by ReadNrbf too.
    if (object.className.empty())
        throw std::invalid_argument("an object without a class name cannot be written");
    for (std::size_t i = 0; i < object.members.size(); ++i) {
        const BinaryMember& m = object.members[i];
        if (m.name.empty()) throw std::invalid_argument("member " + std::to_string(i + 1) + " has no name");
        if (NrbfPrimitiveSize(m.type) == 0)
            throw std::invalid_argument("member " + Quoted(m.name) + " has a type without a fixed size");
        // Compares with earlier members only, so each pair is checked once.
        for (std::size_t k = 0; k < i; ++k)
            if (object.members[k].name == m.name)
                throw std::invalid_argument("two members are named " + Quoted(m.name));
    }

    NrbfByteWriter out;
    out.WriteByte(static_cast<std::uint8_t>(NrbfRecordType::SerializationHeader));
    out.WriteInt32(ROOT_OBJECT_ID);
    out.WriteInt32(HEADER_ID);
    out.WriteInt32(NRBF_MAJOR_VERSION);
    out.WriteInt32(NRBF_MINOR_VERSION);

    // The library has to precede the class record, because the reader resolves the library id as
    // soon as it reaches it.
    out.WriteByte(static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary));
    out.WriteInt32(LIBRARY_ID);
    out.WriteString(object.libraryName);

    out.WriteByte(static_cast<std::uint8_t>(NrbfRecordType::ClassWithMembersAndTypes));
    // Same id as in the header; the reader finds the root by this match.
    out.WriteInt32(ROOT_OBJECT_ID);
    out.WriteString(object.className);
    out.WriteInt32(static_cast<std::int32_t>(object.members.size()));
    for (const BinaryMember& m : object.members) out.WriteString(m.name);
    for (std::size_t i = 0; i < object.members.size(); ++i)
        out.WriteByte(static_cast<std::uint8_t>(NrbfBinaryType::Primitive));
    for (const BinaryMember& m : object.members) out.WriteByte(static_cast<std::uint8_t>(m.type));
    out.WriteInt32(LIBRARY_ID);
    // Primitive members of a typed class record follow it directly, without records of their own.
    for (const BinaryMember& m : object.members) out.WriteRaw(m.bits, NrbfPrimitiveSize(m.type));

    out.WriteByte(static_cast<std::uint8_t>(NrbfRecordType::MessageEnd));
    return out.Take();
}

// --- reading

BinaryObject ReadNrbf(std::span<const std::uint8_t> bytes) {
    NrbfByteReader in(bytes);
    if (in.AtEnd()) in.Fail("the data is empty");

    const std::uint8_t first = in.ReadByte("record type");
    if (first != static_cast<std::uint8_t>(NrbfRecordType::SerializationHeader))
        in.Fail(0, "the data does not begin with a header record (record type " + Hex(first) + ")");
    // Any id is accepted here; whether an object carries it is known only at the message end.
    const std::int32_t rootId = in.ReadInt32("root object id");
    // Read only to move past it; its value is not checked.
    in.ReadInt32("header id");
    const std::size_t versionAt = in.Offset();
    const std::int32_t major = in.ReadInt32("major version");
    const std::int32_t minor = in.ReadInt32("minor version");
    if (major != NRBF_MAJOR_VERSION || minor != NRBF_MINOR_VERSION)
        in.Fail(versionAt, "stream version " + std::to_string(major) + "." + std::to_string(minor) +
                               " is not supported (1.0 expected)");

    StreamTables tables;
    // Libraries and classes may repeat and mix, as long as a library comes before the classes that
    // name it. Objects other than the root are still checked in full, then dropped with the
    // tables.
    for (;;) {
        if (in.AtEnd()) in.Fail("the data ends before the message-end record");
        const std::size_t at = in.Offset();
        const std::uint8_t type = in.ReadByte("record type");
        switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::BinaryLibrary:
                ReadLibrary(in, tables);
                break;
            case NrbfRecordType::ClassWithMembersAndTypes:
                ReadClassWithMembersAndTypes(in, tables);
                break;
            case NrbfRecordType::MessageEnd: {
                BinaryObject* root = tables.Object(rootId);
                if (!root) in.Fail(at, "no object carries the root id " + std::to_string(rootId));
                return std::move(*root);
            }
            case NrbfRecordType::SerializationHeader:
                // Fail throws, so control does not run on into the default case.
                in.Fail(at, "a second header record");
            default:
                in.Fail(at, "record type " + Hex(type) + " is not supported");
        }
    }
}
