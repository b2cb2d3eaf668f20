// AssetFiles: opening designer data files, with every failure reported instead of thrown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/assets/AssetReport.h"

/// Larger designer files are refused unread: the shipped ones are a few kilobytes.
constexpr std::uintmax_t MAX_ASSET_FILE_BYTES = 4 * 1024 * 1024;

/// The name a message uses for `file`: its path as given, with '/' separators.
std::string DisplayName(const std::filesystem::path& file);

/// The whole file as text, without the UTF-8 byte-order mark some editors
/// put first (`byteOrderMark`, when given, says whether there was one);
/// false (reported) when it is missing, unreadable or not a plain file.
bool ReadTextFile(const std::filesystem::path& file, std::string& out, AssetReport& report,
                  bool* byteOrderMark = nullptr);

/// The UTF-8 byte-order mark.
inline constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
/// Removes a leading byte-order mark from `text`; true when there was one.
bool StripByteOrderMark(std::string& text);

/// The file parsed as JSON; false (reported, with the line and column where
/// parsing stopped, or the path of a key given twice) when it is missing,
/// unreadable, malformed or holds a duplicate key.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, AssetReport& report);
