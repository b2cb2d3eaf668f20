// ReaderChecks: what the fuzz targets on the game's JSON and asset readers share: the input
// read as JSON text, and the promise every reader keeps about the problems it reports.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "app/assets/AssetReport.h"
#include "platform/core/JsonText.h"

/// The input as a JSON document; false (with the fault) when it is not JSON text.
inline bool ParseInput(const std::uint8_t* data, std::size_t size, nlohmann::json& doc, JsonFault& fault) {
    return ParseJsonText({reinterpret_cast<const char*>(data), size}, doc, fault);
}

/// Every problem names `file` and a place in it.
inline void CheckProblemsPlaced(const AssetReport& report, std::string_view file) {
    for (const AssetProblem& p : report.Problems())
        FUZZ_CHECK(p.file == file && !p.path.empty() && p.path[0] == '/', "a problem without its place");
}

/// A reader loads exactly when it reports nothing, and names the place of each problem.
inline void CheckVerdict(bool loaded, const AssetReport& report, std::string_view file) {
    FUZZ_CHECK(loaded == report.Empty(), "the result and the report disagree");
    CheckProblemsPlaced(report, file);
}
