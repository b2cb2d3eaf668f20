// AssetFiles: reading files and JSON without exceptions escaping.
#include "app/assets/AssetFiles.h"

#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/core/FileStore.h"
#include "platform/core/JsonText.h"

// Works on the path's text alone, so it can name a missing file too: "data/./x/../look.json"
// becomes "data/look.json".
std::string DisplayName(const std::filesystem::path& file) {
    return file.lexically_normal().generic_string();
}

// Only a mark at the very start is removed, and only one; other text is left untouched.
bool StripByteOrderMark(std::string& text) {
    if (!text.starts_with(BYTE_ORDER_MARK)) return false;
    text.erase(0, BYTE_ORDER_MARK.size());
    return true;
}

bool ReadTextFile(const std::filesystem::path& file, std::string& out, AssetReport& report, bool* byteOrderMark) {
    std::error_code error;
    // The error_code overload keeps a failed lookup from throwing. Links are followed, so a link
    // to a plain file passes the checks below.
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
    // Exactly 4194304 bytes is still accepted. If the size cannot be had, the read below goes
    // ahead with the same limit and reports its own failure.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > MAX_ASSET_FILE_BYTES) {
        report.Add(DisplayName(file), "/",
                   "is " + std::to_string(size) + " bytes, more than the " + std::to_string(MAX_ASSET_FILE_BYTES) +
                       " any designer file needs");
        return false;
    }
    // Through the one file reader: a FIFO put in place after the check above is still refused, never waited on.
    std::string text;
    try {
        const std::vector<std::uint8_t> bytes = ReadWholeFile(file, MAX_ASSET_FILE_BYTES);
        text.assign(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
        report.Add(DisplayName(file), "/", std::string("cannot be read: ") + e.what());
        return false;
    }
    // Both outputs are set only from here on, so a failed read leaves the caller's text and flag
    // as they were.
    const bool mark = StripByteOrderMark(text);
    if (byteOrderMark) *byteOrderMark = mark;
    out = std::move(text);
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, AssetReport& report) {
    std::string text;
    if (!ReadTextFile(file, text, report)) return false;
    JsonFault fault;
    if (!ParseJsonText(text, out, fault)) {
        // Here the path comes from the parser's fault, pointing inside the document, whereas
        // failures to read the file are reported at "/".
        report.Add(DisplayName(file), fault.path, fault.problem);
        return false;
    }
    return true;
}
