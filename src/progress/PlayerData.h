// PlayerData: the save record of the player's progress: level, banked score and record.
//
// The member order is the order in the save file. In the file the record is
// a class named "PlayerData" of the game's code library, with three Int32
// members "Level", "Score" and "Record".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/serialization/BinaryObject.h"

class PlayerData {
public:
    /// The class name in the file (no namespace).
    static constexpr const char* CLASS_NAME = "PlayerData";
    /// The full name of the code library that defines the record (its simple name is 15 characters).
    static constexpr const char* LIBRARY_NAME =
        "BallGame.Player, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    std::int32_t Level = 1;   // level number the player is on, 1 = first level
    std::int32_t Score = 0;   // banked score
    std::int32_t Record = 0;  // best banked score

    // --- the save file's form
    BinaryObject ToBinaryObject() const;
    /// The record in `object`, taking the three values by member name; nothing
    /// (and `problem` says why) when it is another class or lacks an Int32
    /// member. Values are taken as they are; their sense is the caller's.
    static std::optional<PlayerData> FromBinaryObject(const BinaryObject& object, std::string& problem);

    bool operator==(const PlayerData&) const = default;
};
