// Serializer: stores one object in a named file of the persistent data folder, as an object stream, and reads
// it back.
//
// A type T can be stored when it turns itself into a BinaryObject and back:
//
//     BinaryObject ToBinaryObject() const;
//     static std::optional<T> FromBinaryObject(const BinaryObject& object, std::string& problem);
//
// Saving replaces the file in one step, so a failed save leaves the last good
// file. Loading a file that is not there is silent; loading one that cannot be
// read as a T logs one warning naming the file and what is wrong, leaves the
// file in place and keeps a copy beside it as "<fileName>.bad", so the player's
// data survives the next save that replaces it. A file larger than any save
// is moved to "<fileName>.bad" instead of copied.
#pragma once

#include <concepts>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/serialization/BinaryObject.h"

class Log;
class Paths;

template <typename T>
concept BinarySerializable = requires(const T& value, const BinaryObject& object, std::string& problem) {
    { value.ToBinaryObject() } -> std::same_as<BinaryObject>;
    { T::FromBinaryObject(object, problem) } -> std::same_as<std::optional<T>>;
};

class Serializer {
public:
    /// Files larger than this are refused unread.
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

    /// Both are the engine's and outlive the serializer.
    Serializer(const Paths& paths, Log& log) : m_paths(&paths), m_log(&log) {}

    // --- typed
    /// Stores `source` in `fileName`. Throws std::runtime_error naming the
    /// file when it cannot be written; the previous file is then untouched.
    template <BinarySerializable T>
    void SaveToPersistentDataPath(std::string_view fileName, const T& source) const {
        SaveObject(fileName, source.ToBinaryObject());
    }
    /// The T stored in `fileName`, or nothing (see the class comment).
    template <BinarySerializable T>
    std::optional<T> LoadFromPersistentDataPath(std::string_view fileName) const {
        std::optional<BinaryObject> object = LoadObject(fileName);
        if (!object) return std::nullopt;
        std::string problem;
        std::optional<T> value = T::FromBinaryObject(*object, problem);
        if (!value) SetAside(fileName, problem);
        return value;
    }

    // --- untyped
    void SaveObject(std::string_view fileName, const BinaryObject& source) const;
    /// The root object of `fileName`; nothing when the file is missing
    /// (silently) or is not a valid object stream (SetAside).
    std::optional<BinaryObject> LoadObject(std::string_view fileName) const;

    /// For a file whose content cannot be used as it is: one warning
    /// "<path>: <problem>; a copy is kept as <fileName>.bad", and that copy
    /// (replacing an older one); above MAX_FILE_BYTES the file is moved there.
    void SetAside(std::string_view fileName, const std::string& problem) const;

    /// `fileName` inside the persistent data folder.
    std::filesystem::path PathOf(std::string_view fileName) const;

private:
    const Paths* m_paths;
    Log* m_log;
};
