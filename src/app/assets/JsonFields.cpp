// JsonFields: typed, located reads of designer data.
#include "app/assets/JsonFields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {
// Counts the single-letter inserts, deletes and replacements that turn `a` into `b`, ignoring
// case, with one row of the usual table. Before pass i, row[j] is the distance from the first i -
// 1 letters of `a` to the first j of `b`; after it, from the first i. "Sped" against "speed" gives
// 1, for the one missing letter.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] has to be saved before it is overwritten, because the next column
            // needs it as its diagonal.
            const std::size_t above = row[j];
            // std::tolower is undefined for negative values, so bytes above 127 must pass through
            // unsigned char first.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Integers are converted to double too, so callers handle one number type. `out` is already
// written when an infinite value is refused, so it may only be used after true.
bool FiniteNumber(const nlohmann::json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return std::isfinite(out);
}
}  // namespace

std::string ClosestName(const std::string& name, const std::vector<std::string>& candidates) {
    std::string closest;
    // Starting at 3 with a strict comparison below lets distances 0 to 2 through. On a tie the
    // earlier candidate stays.
    std::size_t best = 3;  // only close spellings make a useful hint
    for (const std::string& candidate : candidates) {
        const std::size_t distance = EditDistance(name, candidate);
        if (distance < best) {
            best = distance;
            closest = candidate;
        }
    }
    return closest;
}

std::string FormatNumber(double value) {
    char text[32];
    // %g keeps six significant digits, so messages may show a rounded value: 2147483648 prints as
    // 2.14748e+09.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string: {
            std::string text = value.get<std::string>();
            if (text.size() > 24) text = text.substr(0, 24) + "...";
            return "a string (\"" + text + "\")";
        }
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        default:
            // Signed, unsigned and floating numbers are separate JSON types that all end up here.
            return "the number " + FormatNumber(value.get<double>());
    }
}

bool ReadFloat(const nlohmann::json& value, float& out, std::string& error) {
    double number = 0;
    if (!FiniteNumber(value, number)) {
        error = "expected a number, found " + DescribeJson(value);
        return false;
    }
    // Checked while the number is still a double, so the cast to float below cannot overflow.
    // Exactly 10000 and -10000 pass.
    if (std::abs(number) > JsonFields::MAX_MAGNITUDE) {
        error = FormatNumber(number) + " is beyond the " + FormatNumber(JsonFields::MAX_MAGNITUDE) +
                " that any value of the game may reach";
        return false;
    }
    // min() is the smallest normal positive float, about 1.18e-38, not the most negative one.
    // Without this check 1e-50 would silently become 0; a written 0 is let through.
    if (number != 0.0 && std::abs(number) < std::numeric_limits<float>::min()) {
        error = FormatNumber(number) + " is too small to hold (write 0 for nothing)";
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool ReadVec3(const nlohmann::json& value, glm::vec3& out, std::string& error) {
    if (!value.is_array() || value.size() != 3) {
        error = "expected [x, y, z], found " + DescribeJson(value);
        return false;
    }
    // The parts are gathered here first, so `out` keeps its old value when a later part is bad.
    float parts[3];
    for (std::size_t i = 0; i < 3; ++i) {
        std::string why;
        if (!ReadFloat(value[i], parts[i], why)) {
            // Parts are counted from 0, so "part 2" is z.
            error = "part " + std::to_string(i) + " of [x, y, z]: " + why;
            return false;
        }
    }
    out = glm::vec3(parts[0], parts[1], parts[2]);
    return true;
}

// Takes either a hex text or an array of numbers. Both forms start with an alpha of 1, which stays
// when only three parts are given, and `out` is written only after the whole value has passed.
bool ReadColor(const nlohmann::json& value, Color& out, std::string& error) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // The length is tested before text[0], so an empty text is never indexed. The all-hex test
        // also guarantees that std::stoi below finds digits and does not throw.
        const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                            std::all_of(text.begin() + 1, text.end(),
                                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!shaped) {
            error = "a colour text must be \"#rrggbb\" or \"#rrggbbaa\", not \"" + text + "\"";
            return false;
        }
        float parts[4] = {0, 0, 0, 1};
        // Each pass reads two digits after the '#': 7 characters give three passes, 9 give four.
        // "#ff8000" becomes 255/255 = 1, 128/255 = about 0.502, and 0, with alpha left at 1.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            parts[i] = static_cast<float>(std::stoi(text.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
        }
        out = Color(parts[0], parts[1], parts[2], parts[3]);
        return true;
    }
    double parts[4] = {0, 0, 0, 1};
    bool ok = value.is_array() && (value.size() == 3 || value.size() == 4);
    // The loop stops at the first part that is not a finite number. The size test above keeps the
    // index inside the four slots of `parts`.
    for (std::size_t i = 0; ok && i < value.size(); ++i) ok = FiniteNumber(value[i], parts[i]);
    if (!ok) {
        error = "expected a colour (\"#rrggbb\" or [r, g, b, a]), found " + DescribeJson(value);
        return false;
    }
    // All four slots are checked even for a three-part colour; the default alpha of 1 passes.
    for (double part : parts) {
        if (part < 0.0 || part > 1.0) {
            error = "colour parts run from 0 to 1, not " + FormatNumber(part);
            return false;
        }
    }
    out = Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

JsonFields::JsonFields(const nlohmann::json& value, std::string file, std::string path, AssetReport& report)
    : m_value(value), m_file(std::move(file)), m_path(std::move(path)), m_report(report) {
    m_isObject = value.is_object();
    // Later reads on a non-object fail without a message, so a value of the wrong type costs one
    // line in the report instead of one for each key. The members are used here because the
    // parameters have been moved from.
    if (!m_isObject) m_report.Add(m_file, m_path, "expected an object, found " + DescribeJson(value));
}

void JsonFields::Problem(const std::string& key, const std::string& problem) {
    m_report.Add(m_file, PathOf(key), problem);
}

// Common first step of the typed reads. The returned pointer leads into the caller's JSON, so it
// lasts only as long as that value is unchanged. A key holding null counts as found and is left to
// the type check of the read.
const nlohmann::json* JsonFields::Find(const char* key) {
    // Recorded before any test, so a key that is missing or badly typed still counts as known.
    // With "Spede" written for "Speed", the report gets a missing value for "Speed", and Finish
    // can offer "Speed" as the hint for "Spede".
    m_known.emplace_back(key);
    if (!m_isObject) return nullptr;
    const auto found = m_value.find(key);
    if (found == m_value.end()) {
        Problem(key, "missing value");
        return nullptr;
    }
    return &*found;
}

// Meant for optional keys: ask here first and read only on true, since a typed read reports an
// absent key as missing.
bool JsonFields::Has(const char* key) {
    m_known.emplace_back(key);
    return m_isObject && m_value.contains(key);
}

bool JsonFields::Int(const char* key, int& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return false;
    double number = 0;
    // A whole number written with a fraction point is accepted, so 3.0 reads as 3 while 3.5 is
    // refused.
    if (!FiniteNumber(*value, number) || std::floor(number) != number) {
        Problem(key, "expected a whole number, found " + DescribeJson(*value));
        return false;
    }
    // The comparison is done in double, which holds every int exactly, because casting an
    // out-of-range double to int is undefined.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        Problem(key, FormatNumber(number) + " does not fit a whole number of the game (" +
                         std::to_string(std::numeric_limits<int>::min()) + " to " +
                         std::to_string(std::numeric_limits<int>::max()) + ")");
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool JsonFields::Float(const char* key, float& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return false;
    std::string error;
    // ReadFloat writes `out` only on success, so it can be passed straight through.
    if (!ReadFloat(*value, out, error)) {
        Problem(key, error);
        return false;
    }
    return true;
}

bool JsonFields::Bool(const char* key, bool& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return false;
    // There is no conversion from numbers or texts: 0, 1 and "true" are all refused.
    if (!value->is_boolean()) {
        Problem(key, "expected true or false, found " + DescribeJson(*value));
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool JsonFields::String(const char* key, std::string& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return false;
    if (!value->is_string()) {
        Problem(key, "expected a text, found " + DescribeJson(*value));
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool JsonFields::Vec3(const char* key, glm::vec3& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return false;
    std::string error;
    if (!ReadVec3(*value, out, error)) {
        Problem(key, error);
        return false;
    }
    return true;
}

bool JsonFields::ColorValue(const char* key, Color& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return false;
    std::string error;
    if (!ReadColor(*value, out, error)) {
        Problem(key, error);
        return false;
    }
    return true;
}

bool JsonFields::CurveValue(const char* key, Curve& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return false;
    if (value->is_object()) {
        // Counted before Curve::FromJson runs, so an overlong list is turned away without being
        // parsed. Exactly 64 keys pass.
        if (const auto keys = value->find("keys"); keys != value->end() && keys->is_array() && keys->size() > MAX_CURVE_KEYS) {
            Problem(key, std::to_string(keys->size()) + " keys, more than the " + std::to_string(MAX_CURVE_KEYS) +
                             " any curve of the game needs");
            return false;
        }
        // Finish looks only at the names directly inside this object, so stray names within a
        // curve have to be caught here. The first one ends the read. A curve given as a plain text
        // skips both checks.
        for (const auto& [name, part] : value->items()) {
            if (name != "keys" && name != "preset" && name != "from" && name != "to") {
                Problem(key, "unknown curve key \"" + name +
                                 "\" (a curve has \"keys\", or \"preset\" with \"from\" and \"to\")");
                return false;
            }
        }
    }
    std::string error;
    if (!Curve::FromJson(*value, out, error)) {
        Problem(key, error);
        return false;
    }
    return true;
}

// Checks only that the child is an object. Its fields need a reader of their own, which Group sets
// up with the longer path and finishes.
const nlohmann::json* JsonFields::Object(const char* key) {
    const nlohmann::json* value = Find(key);
    if (!value) return nullptr;
    if (!value->is_object()) {
        Problem(key, "expected an object, found " + DescribeJson(*value));
        return nullptr;
    }
    return value;
}

// Elements are not looked at here; the caller walks them, for example with ReadFloat or ReadVec3.
const nlohmann::json* JsonFields::Array(const char* key) {
    const nlohmann::json* value = Find(key);
    if (!value) return nullptr;
    if (!value->is_array()) {
        Problem(key, "expected an array, found " + DescribeJson(*value));
        return nullptr;
    }
    return value;
}

// Reads into a local first, so `out` is untouched when the range check fails after a good read.
// Float has already applied MAX_MAGNITUDE, so `max` matters only when it is below 10000; a larger
// one does not raise the limit.
bool JsonFields::Positive(const char* key, float& out, float max) {
    float value = 0;
    if (!Float(key, value)) return false;
    // Zero is refused here. A tiny positive number such as 1e-50 never gets this far, as ReadFloat
    // reports it as too small.
    if (!(value > 0.0f)) {
        Problem(key, "must be more than 0, not " + FormatNumber(value));
        return false;
    }
    if (value > max) {
        Problem(key, FormatNumber(value) + " is more than " + FormatNumber(max) + ", the most the game allows here");
        return false;
    }
    out = value;
    return true;
}

bool JsonFields::NonNegative(const char* key, float& out, float max) {
    float value = 0;
    if (!Float(key, value)) return false;
    // Zero passes, which is the difference from Positive.
    if (value < 0.0f) {
        Problem(key, "must not be negative, not " + FormatNumber(value));
        return false;
    }
    if (value > max) {
        Problem(key, FormatNumber(value) + " is more than " + FormatNumber(max) + ", the most the game allows here");
        return false;
    }
    out = value;
    return true;
}

bool JsonFields::Within(const char* key, float& out, float min, float max) {
    float value = 0;
    if (!Float(key, value)) return false;
    // Both ends are allowed. The value has been rounded to float by now, so 0.1 in the data equals
    // a bound of 0.1f.
    if (value < min || value > max) {
        Problem(key, FormatNumber(value) + " is outside " + FormatNumber(min) + ".." + FormatNumber(max));
        return false;
    }
    out = value;
    return true;
}

bool JsonFields::Duration(const char* key, float& out) {
    float value = 0;
    if (!Float(key, value)) return false;
    // Kept apart from Positive so that the messages speak of seconds. Exactly MAX_SECONDS is still
    // accepted.
    if (!(value > 0.0f)) {
        Problem(key, "a duration must be more than 0 seconds, not " + FormatNumber(value));
        return false;
    }
    if (value > MAX_SECONDS) {
        Problem(key, FormatNumber(value) + " seconds is longer than the " + FormatNumber(MAX_SECONDS) +
                         " anything in the game lasts");
        return false;
    }
    out = value;
    return true;
}

bool JsonFields::Delay(const char* key, float& out) {
    float value = 0;
    if (!Float(key, value)) return false;
    // Unlike a duration, a delay may be 0, meaning no wait.
    if (value < 0.0f || value > MAX_SECONDS) {
        Problem(key, "a delay runs from 0 to " + FormatNumber(MAX_SECONDS) + " seconds, not " + FormatNumber(value));
        return false;
    }
    out = value;
    return true;
}

bool JsonFields::IntWithin(const char* key, int& out, int min, int max) {
    int value = 0;
    // Int has already refused fractions and numbers too large for an int, so only the caller's
    // limits, both inclusive, remain to be tested.
    if (!Int(key, value)) return false;
    if (value < min) {
        Problem(key, std::to_string(value) + " is less than " + std::to_string(min));
        return false;
    }
    if (value > max) {
        Problem(key, std::to_string(value) + " is more than " + std::to_string(max) + ", the most the game allows here");
        return false;
    }
    out = value;
    return true;
}

// Call this after the last read: a key asked for later would be reported as unknown. Optional keys
// must have gone through Has or a read as well, or they are named here when present.
void JsonFields::Finish() {
    // The constructor has already reported a non-object, and items() on an array would offer its
    // indices as keys, each of them unknown.
    if (!m_isObject) return;
    for (const auto& [key, value] : m_value.items()) {
        if (std::find(m_known.begin(), m_known.end(), key) != m_known.end()) continue;
        // ClosestName takes strings while the known keys are views, so they are copied, but only
        // once an unknown key has turned up.
        const std::string closest = ClosestName(key, std::vector<std::string>(m_known.begin(), m_known.end()));
        m_report.Add(m_file, PathOf(key),
                     closest.empty() ? "unknown key" : "unknown key (did you mean \"" + closest + "\"?)");
    }
}
