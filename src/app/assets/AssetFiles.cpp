// AssetFiles: reading files and JSON without exceptions escaping.
#include "app/assets/AssetFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

std::string DisplayName(const std::filesystem::path& file) {
    return file.lexically_normal().generic_string();
}

bool ReadTextFile(const std::filesystem::path& file, std::string& out, AssetReport& report) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        report.Add(DisplayName(file), "/", "missing file");
        return false;
    }
    if (std::filesystem::is_directory(file, error)) {
        report.Add(DisplayName(file), "/", "is a folder, not a file");
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        report.Add(DisplayName(file), "/", "cannot be opened for reading");
        return false;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        report.Add(DisplayName(file), "/", "could not be read to the end");
        return false;
    }
    out = text.str();
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, AssetReport& report) {
    std::string text;
    if (!ReadTextFile(file, text, report)) return false;
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string reason = e.what();
        if (const std::size_t cut = reason.find("] "); cut != std::string::npos)
            reason = reason.substr(cut + 2);
        report.Add(DisplayName(file), "/",
                   "malformed JSON at byte " + std::to_string(e.byte) + ": " + reason);
        return false;
    } catch (const nlohmann::json::exception& e) {
        report.Add(DisplayName(file), "/", std::string("malformed JSON: ") + e.what());
        return false;
    }
    return true;
}
