// SaveFileFixture: "player.data" built by hand, byte by byte, as the game must write and read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The 155-byte save file holding `level`, `score` and `record`.
inline std::vector<std::uint8_t> SaveFileBytes(std::int32_t level, std::int32_t score, std::int32_t record) {
    std::vector<std::uint8_t> b;
    auto bytes = [&](std::initializer_list<std::uint8_t> list) { b.insert(b.end(), list); };
    auto text = [&](const std::string& s) {
        b.push_back(static_cast<std::uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    };
    auto int32 = [&](std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        bytes({std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)});
    };
    bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});  // header: root 1, v1.0
    bytes({0x0C, 2, 0, 0, 0});                                                  // library 2
    text("BallGame.Player, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    bytes({0x05, 1, 0, 0, 0});  // class with members and types, object 1
    text("PlayerData");
    bytes({3, 0, 0, 0});
    text("Level");
    text("Score");
    text("Record");
    bytes({0, 0, 0, 8, 8, 8});  // primitive, primitive, primitive; Int32 x3
    bytes({2, 0, 0, 0});        // in library 2
    int32(level);
    int32(score);
    int32(record);
    bytes({0x0B});  // message end
    return b;
}

// Where the pieces of the file lie.
inline constexpr std::size_t SAVE_FILE_SIZE = 155;
inline constexpr std::size_t CLASS_RECORD_AT = 93;
inline constexpr std::size_t CLASS_NAME_AT = 99;
inline constexpr std::size_t FIRST_MEMBER_NAME_AT = 114;
inline constexpr std::size_t PRIMITIVE_TYPES_AT = 135;
inline constexpr std::size_t VALUES_AT = 142;
