// LookData: reading assets/look.json into Look.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/assets/AssetReport.h"
#include "app/assets/Look.h"

/// Reads the look from parsed JSON; every problem goes to `report`; `out` is
/// changed only when there was none.
bool ReadLook(const nlohmann::json& data, const std::string& file, Look& out, AssetReport& report);
/// Reads `assetsDir`/look.json.
bool LoadLook(const std::filesystem::path& assetsDir, Look& out, AssetReport& report);
