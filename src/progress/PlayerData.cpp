// PlayerData: the progress record to and from its object-stream form.
#include "progress/PlayerData.h"

namespace {
// Writing and reading share these names, so changing one makes records saved earlier fail the
// lookup in FromBinaryObject.
constexpr const char* LEVEL = "Level";
constexpr const char* SCORE = "Score";
constexpr const char* RECORD = "Record";
}  // namespace

BinaryObject PlayerData::ToBinaryObject() const {
    BinaryObject object;
    object.libraryName = LIBRARY_NAME;
    object.className = CLASS_NAME;
    object.AddInt32(LEVEL, Level).AddInt32(SCORE, Score).AddInt32(RECORD, Record);
    return object;
}

std::optional<PlayerData> PlayerData::FromBinaryObject(const BinaryObject& object, std::string& problem) {
    // Only the class name is compared; a record with a different libraryName is still accepted.
    if (object.className != CLASS_NAME) {
        problem = "holds a '" + object.className + "', not a '" + CLASS_NAME + "'";
        return std::nullopt;
    }
    PlayerData data;
    // Each pair ties a member name to the address of its field in the local `data`, so a failure
    // partway returns nothing and the half-filled record is dropped.
    for (auto [name, into] :
         {std::pair{LEVEL, &data.Level}, std::pair{SCORE, &data.Score}, std::pair{RECORD, &data.Record}}) {
        const BinaryMember* member = object.Find(name);
        if (!member) {
            problem = std::string("the '") + CLASS_NAME + "' has no member '" + name + "'";
            return std::nullopt;
        }
        const std::optional<std::int32_t> value = member->AsInt32();
        if (!value) {
            problem = std::string("member '") + name + "' of the '" + CLASS_NAME + "' is a " +
                      std::string(NrbfPrimitiveName(member->type)) + ", not an Int32";
            return std::nullopt;
        }
        *into = *value;
    }
    // `problem` is left untouched here. Out-of-range numbers pass through: a Level of 0 is raised
    // to 1 later, in PlayerDataManager::LoadFromDisk.
    return data;
}
