// The object stream: exact layout, round trips, and every kind of damaged stream refused with where and why.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/misc/TempDataFolder.h"
#include "platform/serialization/NrbfStream.h"
#include "platform/serialization/SerializationError.h"

namespace {

// The sample object the layout, truncation and damage tests start from. The Boolean is pushed as a
// raw value because members hold the bits to be stored, while AddInt32 takes the signed number and
// the stream then carries -2 as FE FF FF FF. Changing a name or a member here means changing
// ProbeBytes() too, and with it the fixed offsets in the damage table.
BinaryObject Probe() {
    BinaryObject o;
    o.libraryName = "Lib";
    o.className = "Probe";
    o.AddInt32("A", -2);
    o.members.push_back({"B", NrbfPrimitiveType::Boolean, 1});
    return o;
}

// Probe() as the stream carries it, byte by byte.
std::vector<std::uint8_t> ProbeBytes() {
    // clang-format off
    std::vector<std::uint8_t> b = {
        0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,  // header: root 1, header -1, v1.0
        0x0C, 2, 0, 0, 0, 3, 'L', 'i', 'b',                                 // library 2 "Lib"
        0x05, 1, 0, 0, 0, 5, 'P', 'r', 'o', 'b', 'e',                       // class record, object 1 "Probe"
        2, 0, 0, 0, 1, 'A', 1, 'B',                                         // two members: A, B
        0, 0, 8, 1,                                                         // primitive, primitive; Int32, Boolean
        2, 0, 0, 0,                                                         // in library 2
        0xFE, 0xFF, 0xFF, 0xFF, 1,                                          // A = -2, B = true
        0x0B,                                                               // message end
    };
    // clang-format on
    return b;
}

// Runs `read` and turns its SerializationError into text, so that a test can compare the whole
// message. `offset` is written only when such an error is caught, and a read that succeeds gives
// "(no error)", which no expected message equals. Exceptions of other types pass through and fail
// the test.
template <typename F>
std::string ErrorOf(F&& read, std::size_t* offset = nullptr) {
    try {
        read();
    } catch (const SerializationError& e) {
        if (offset) *offset = e.Offset();
        return e.what();
    }
    return "(no error)";
}

}  // namespace

// Both directions are held against the hand-written bytes. A round trip alone would still pass if
// the writer and the reader shared the same mistake about the layout.
TEST(NrbfStream, WritesTheRecordsByteForByteAndReadsThemBack) {
    EXPECT_EQ(WriteNrbf(Probe()), ProbeBytes());
    EXPECT_EQ(ReadNrbf(ProbeBytes()), Probe());
}

// Values are given as bit patterns of the member's own width, not sign-extended: -5 as an SByte is
// 0xFB and -300 as an Int16 is 0xFED4. Floating-point members go in through bit_cast, so the
// comparison is of exact bits.
TEST(NrbfStream, RoundTripKeepsEveryPrimitiveLongNamesAndUtf8) {
    BinaryObject o;
    o.libraryName = std::string(300, 'n');  // needs a two-byte length prefix
    o.className = "Spieler\xC3\xA4";
    o.members = {
        {"bool", NrbfPrimitiveType::Boolean, 1},
        {"byte", NrbfPrimitiveType::Byte, 200},
        {"sbyte", NrbfPrimitiveType::SByte, 0xFB},
        {"int16", NrbfPrimitiveType::Int16, 0xFED4},
        {"uint16", NrbfPrimitiveType::UInt16, 65000},
        {"uint32", NrbfPrimitiveType::UInt32, 4000000000u},
        {"int64", NrbfPrimitiveType::Int64, ~0ull},
        {"uint64", NrbfPrimitiveType::UInt64, 0x8000000000000001ull},
        {"single", NrbfPrimitiveType::Single, std::bit_cast<std::uint32_t>(1.5f)},
        {"double", NrbfPrimitiveType::Double, std::bit_cast<std::uint64_t>(-2.25)},
        {"span", NrbfPrimitiveType::TimeSpan, 123456789},
        {"date", NrbfPrimitiveType::DateTime, 0x4000000000000000ull},
    };
    o.AddInt32("min", std::numeric_limits<std::int32_t>::min());

    const std::vector<std::uint8_t> bytes = WriteNrbf(o);
    // The library name's length starts at 22: 17 header bytes, one record type byte and a
    // four-byte library id come first. 300 is 2 * 128 + 44, and 44 with the top bit set is 0xAC.
    EXPECT_EQ(bytes[22], 0xAC);  // 300 = 0b10'0101100: low seven bits with the go-on bit, then 2
    EXPECT_EQ(bytes[23], 0x02);
    const BinaryObject back = ReadNrbf(bytes);
    EXPECT_EQ(back, o);
    EXPECT_EQ(back.Find("min")->AsInt32(), std::numeric_limits<std::int32_t>::min());
    // 4000000000 lies above the Int32 maximum of 2147483647, so the member reads as no value
    // instead of wrapping to a negative number.
    EXPECT_FALSE(back.Find("uint32")->AsInt32().has_value());
}

// Cuts the stream at each length from 0 to 58 of its 59 bytes. The cut of 58 lacks just the end
// record, so even an object that is complete is refused without it.
TEST(NrbfStream, EveryTruncationIsRefusedWithinTheData) {
    const std::vector<std::uint8_t> whole = ProbeBytes();
    for (std::size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE("first " + std::to_string(n) + " bytes");
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        std::size_t offset = 0;
        const std::string error = ErrorOf([&] { ReadNrbf(cut); }, &offset);
        EXPECT_NE(error, "(no error)");
        // An offset equal to n is allowed: it points just past the last byte, where the next one
        // was expected.
        EXPECT_LE(offset, n);
    }
    EXPECT_EQ(ErrorOf([] { ReadNrbf({}); }), "byte 0: the data is empty");
    // With the last byte gone, 58 bytes remain, and the reported offset is the place where the end
    // record should have begun.
    const std::vector<std::uint8_t> noEnd(whole.begin(), whole.end() - 1);
    EXPECT_EQ(ErrorOf([&] { ReadNrbf(noEnd); }), "byte 58: the data ends before the message-end record");
}

TEST(NrbfStream, DamagedRecordsAreRefusedWithWhereAndWhy) {
    // One way to damage Probe's stream: `bytes` overwrite what stands at offset `at`. The length
    // stays at 59, so the counts of bytes left in the messages can be worked out from the intact
    // layout.
    struct Damage {
        const char* name;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
        const char* expected;  // the whole message
    };
    // The reported offset is where the faulty item begins, which need not be where the patch lies.
    // Renaming B to A patches byte 44 but is reported at 43, the name's length prefix, and a wrong
    // root id at byte 1 shows only at the end record, byte 58. Bytes left are counted after the
    // length or count itself: 59 - 32 = 27 for the class name and 59 - 41 = 18 for the members.
    const std::vector<Damage> cases = {
        {"another format", 0, Bytes("{\"Level\""),
         "byte 0: the data does not begin with a header record (record type 0x7B)"},
        {"newer version", 9, {2}, "byte 9: stream version 2.0 is not supported (1.0 expected)"},
        {"unknown record", 17, {0x07}, "byte 17: record type 0x07 is not supported"},
        {"second header", 17, {0x00}, "byte 17: a second header record"},
        {"object id 0", 27, {0}, "byte 27: object id 0 is not allowed"},
        {"class name past the end",
         31,
         {0x7F},
         "byte 31: the class name claims 127 bytes but only 27 are left"},
        {"length prefix over 5 bytes",
         31,
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "byte 31: the length of the class name runs over 5 bytes"},
        {"member count past the end",
         37,
         {0xFF, 0xFF, 0xFF, 0x7F},
         "byte 37: class 'Probe' claims 2147483647 members, more than the 18 bytes left can hold"},
        {"negative member count",
         37,
         {0xFF, 0xFF, 0xFF, 0xFF},
         "byte 37: class 'Probe' claims -1 members, more than the 18 bytes left can hold"},
        {"member name not UTF-8",
         42,
         {0xC0},
         "byte 42: the name of member 1 of class 'Probe' is not valid UTF-8"},
        {"two members of one name", 44, {'A'}, "byte 43: class 'Probe' has two members named 'A'"},
        {"string member",
         45,
         {1},
         "byte 45: member 'A' of class 'Probe' has binary type 1; only primitive members are supported"},
        {"string primitive",
         47,
         {18},
         "byte 47: member 'A' of class 'Probe' has primitive type 18 (String), which is not supported"},
        {"unknown primitive",
         48,
         {0xEE},
         "byte 48: member 'B' of class 'Probe' has primitive type 238 (unknown), which is not supported"},
        {"undefined library",
         49,
         {3},
         "byte 49: class 'Probe' names library 3, which no earlier record defines"},
        {"boolean out of range", 57, {2}, "byte 57: member 'B' is a Boolean of value 2"},
        {"root object missing", 1, {5}, "byte 58: no object carries the root id 5"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        // Each case starts from a fresh stream, so damage does not add up from one case to the
        // next.
        std::vector<std::uint8_t> bytes = ProbeBytes();
        std::copy(d.bytes.begin(), d.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(d.at));
        EXPECT_EQ(ErrorOf([&] { ReadNrbf(bytes); }), d.expected);
    }
}

// Tries all 256 values at each of the 59 positions. Many changes still give a valid stream, such
// as another letter in a name, so success is accepted as well as SerializationError. A different
// exception, say a failed allocation after a huge count, would mean that a claimed size was used
// before it was checked.
TEST(NrbfStream, AnySingleByteChangeIsReadOrRefusedNeverAnythingElse) {
    const std::vector<std::uint8_t> whole = ProbeBytes();
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (int value = 0; value < 256; ++value) {
            std::vector<std::uint8_t> bytes = whole;
            bytes[at] = static_cast<std::uint8_t>(value);
            try {
                ReadNrbf(bytes);
            } catch (const SerializationError&) {
            } catch (const std::exception& e) {
                // Reported without stopping, so that one run lists each position and value that
                // goes wrong.
                ADD_FAILURE() << "byte " << at << " = " << value << ": " << e.what();
            }
        }
    }
}

// Each object is Probe() with a single thing wrong, so the exception can have no other cause. A
// bad object is the caller's mistake and raises std::invalid_argument, whereas bad bytes raise
// SerializationError.
TEST(NrbfStream, RefusesToWriteWhatTheStreamCannotCarry) {
    BinaryObject noClass = Probe();
    noClass.className.clear();
    BinaryObject unnamed = Probe();
    unnamed.members[0].name.clear();
    BinaryObject textMember = Probe();
    textMember.members.push_back({"T", NrbfPrimitiveType::String, 0});
    BinaryObject twice = Probe();
    // Adding a second "A" is accepted here; it is WriteNrbf that refuses the repeated name, as the
    // reader does.
    twice.AddInt32("A", 3);
    for (const BinaryObject* o : {&noClass, &unnamed, &textMember, &twice})
        EXPECT_THROW(WriteNrbf(*o), std::invalid_argument);
}
