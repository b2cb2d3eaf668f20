// AssetFiles: opening designer data files, with every failure reported instead of thrown.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/assets/AssetReport.h"

/// The name a message uses for `file`: its path as given, with '/' separators.
std::string DisplayName(const std::filesystem::path& file);

/// The whole file as text; false (reported) when it is missing or unreadable.
bool ReadTextFile(const std::filesystem::path& file, std::string& out, AssetReport& report);

/// The file parsed as JSON; false (reported, with the byte where parsing stopped)
/// when it is missing, unreadable or malformed.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, AssetReport& report);
