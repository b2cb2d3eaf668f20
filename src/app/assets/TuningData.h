// TuningData: reading assets/tuning.json into a Tuning, every value checked.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/assets/AssetReport.h"
#include "app/assets/Tuning.h"

/// Loads `assetsDir`/tuning.json. Problems go to `report`; true when none was found.
bool LoadTuning(const std::filesystem::path& assetsDir, Tuning& out, AssetReport& report);

/// Reads already-parsed tuning data; `file` names it in messages.
bool ReadTuning(const nlohmann::json& data, const std::string& file, Tuning& out, AssetReport& report);
