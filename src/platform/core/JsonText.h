// JsonText: parsing JSON text with faults told in the game's words, duplicate keys refused.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

struct JsonFault {
    std::string path;     // where in the document, "/" for the text as a whole, "/sounds/0/gain" for a value
    std::string problem;  // what is wrong, e.g. "not valid JSON at line 3, column 5: a '}' is missing"
};

/// Parses `text` into `out`. A key that appears twice in one object is a
/// fault (the second one's path is named) unless `allowDuplicateKeys`.
/// On a fault returns false with `fault` set and leaves `out` unspecified;
/// never throws for any text. A leading UTF-8 byte-order mark is skipped.
bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonFault& fault, bool allowDuplicateKeys = false);
