// AssetFiles: reading files and JSON without exceptions escaping.
#include "app/assets/AssetFiles.h"

#include <fstream>
#include <system_error>

#include "platform/core/JsonText.h"

std::string DisplayName(const std::filesystem::path& file) {
    return file.lexically_normal().generic_string();
}

bool ReadTextFile(const std::filesystem::path& file, std::string& out, AssetReport& report) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) {
        report.Add(DisplayName(file), "/", "missing file");
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        report.Add(DisplayName(file), "/", "is a folder, not a file");
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        report.Add(DisplayName(file), "/", "is not a plain file");
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > MAX_ASSET_FILE_BYTES) {
        report.Add(DisplayName(file), "/",
                   "is " + std::to_string(size) + " bytes, more than the " + std::to_string(MAX_ASSET_FILE_BYTES) +
                       " any designer file needs");
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        report.Add(DisplayName(file), "/", "cannot be opened for reading");
        return false;
    }
    std::string text(error ? 0 : static_cast<std::size_t>(size), '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (stream.bad() || static_cast<std::size_t>(stream.gcount()) != text.size()) {
        report.Add(DisplayName(file), "/", "could not be read to the end");
        return false;
    }
    out = std::move(text);
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, AssetReport& report) {
    std::string text;
    if (!ReadTextFile(file, text, report)) return false;
    JsonFault fault;
    if (!ParseJsonText(text, out, fault)) {
        report.Add(DisplayName(file), fault.path, fault.problem);
        return false;
    }
    return true;
}
