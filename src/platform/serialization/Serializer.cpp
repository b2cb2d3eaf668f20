// Serializer: the object stream in a file of the persistent data folder.
#include "platform/serialization/Serializer.h"

#include <exception>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/FileStore.h"
#include "platform/serialization/NrbfStream.h"

std::filesystem::path Serializer::PathOf(std::string_view fileName) const {
    return m_paths->PersistentDataPath() / std::filesystem::path(fileName);
}

void Serializer::SaveObject(std::string_view fileName, const BinaryObject& source) const {
    const std::filesystem::path file = PathOf(fileName);
    try {
        WriteFileAtomically(file, WriteNrbf(source));
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": the save failed: " + e.what());
    }
}

std::optional<BinaryObject> Serializer::LoadObject(std::string_view fileName) const {
    const std::filesystem::path file = PathOf(fileName);
    // A save cut short by a kill leaves its temporary file: the file itself is whole, the leftover goes.
    if (RemoveLeftoverOfWrite(file)) m_log->Info(file.string() + ": removed what an interrupted save left beside it");
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error) return std::nullopt;
    // A FIFO, a device or a socket in its place is not read (it could block or never end) nor copied aside.
    if (const std::string special = NotAPlainFile(file); !special.empty()) {
        m_log->Warning(file.string() + ": cannot be read: " + special + "; it is left as it is");
        return std::nullopt;
    }
    try {
        return ReadNrbf(ReadWholeFile(file, MAX_FILE_BYTES));
    } catch (const std::exception& e) {
        SetAside(fileName, std::string("cannot be read: ") + e.what());
        return std::nullopt;
    }
}

void Serializer::SetAside(std::string_view fileName, const std::string& problem) const {
    const std::filesystem::path file = PathOf(fileName);
    std::filesystem::path aside = file;
    aside += ".bad";
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::string kept;
    if (!error && size > MAX_FILE_BYTES) {
        // No save is this large: moved, not copied, so setting it aside costs nothing whatever its size.
        std::filesystem::rename(file, aside, error);
        kept = error ? "; it could not be moved aside (" + error.message() + ")"
                     : "; it is moved to " + aside.filename().string();
    } else {
        std::filesystem::copy_file(file, aside, std::filesystem::copy_options::overwrite_existing, error);
        kept = error ? "; no copy could be kept (" + error.message() + ")"
                     : "; a copy is kept as " + aside.filename().string();
    }
    m_log->Warning(file.string() + ": " + problem + kept);
}
