// JsonFields: reads one JSON object of designer data field by field, reporting each problem by location.
//
// Every read names its key (a literal: the reader keeps it for Finish); a
// missing key, a value of the wrong type or a value out of range is one message
// in the report at "<path>/<key>", and the read leaves its output untouched.
// Finish() then names every key nobody asked for.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/assets/AssetReport.h"
#include "platform/core/Curve.h"
#include "platform/render/Color.h"

class JsonFields {
public:
    /// The longest anything in the game lasts, seconds.
    static constexpr float MAX_SECONDS = 60.0f;
    /// The largest length (units), speed, rate or angle (degrees) any designer value needs.
    static constexpr float MAX_MAGNITUDE = 10000.0f;
    /// The most keyframes a curve may have.
    static constexpr std::size_t MAX_CURVE_KEYS = 64;

    /// `value` must outlive the reader. A value that is not an object is reported once here.
    JsonFields(const nlohmann::json& value, std::string file, std::string path, AssetReport& report);

    // Where
    bool IsObject() const { return m_isObject; }
    const std::string& File() const { return m_file; }
    const std::string& Path() const { return m_path; }
    AssetReport& Report() const { return m_report; }
    std::string PathOf(const std::string& key) const { return m_path + "/" + key; }
    /// Reports a problem at "<path>/<key>".
    void Problem(const std::string& key, const std::string& problem);

    // Typed reads: true when `out` was set. A number must fit the type it is
    // read into: 1e300 is no float, 2^31 no int.
    bool Int(const char* key, int& out);
    bool Float(const char* key, float& out);
    bool Bool(const char* key, bool& out);
    bool String(const char* key, std::string& out);
    /// [x, y, z].
    bool Vec3(const char* key, glm::vec3& out);
    /// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with each part 0..1.
    bool ColorValue(const char* key, Color& out);
    /// A preset name or an object, as Curve::FromJson reads it.
    bool CurveValue(const char* key, Curve& out);
    /// The child of that type, or nullptr (reported) when missing or of another type.
    const nlohmann::json* Object(const char* key);
    const nlohmann::json* Array(const char* key);
    /// True when the key is there (it then counts as known; nothing is reported).
    bool Has(const char* key);

    // Reads with a range check. Every number has an upper bound a real game
    // needs, so no value read here can overflow what is computed from it.
    /// A length, speed, rate or angle that must be more than 0 and at most `max`.
    bool Positive(const char* key, float& out, float max = MAX_MAGNITUDE);
    bool NonNegative(const char* key, float& out, float max = MAX_MAGNITUDE);
    bool Within(const char* key, float& out, float min, float max);
    /// A duration in seconds: more than 0 and at most MAX_SECONDS.
    bool Duration(const char* key, float& out);
    /// A delay in seconds: 0 to MAX_SECONDS.
    bool Delay(const char* key, float& out);
    bool IntWithin(const char* key, int& out, int min, int max);

    /// Reports every key that no read asked for, with the nearest known key as a hint.
    void Finish();

    /// Runs `read` on the object `name` inside this one (reported when
    /// missing), then names the unknown keys of that object.
    template <typename Read>
    void Group(const char* name, Read read) {
        const nlohmann::json* node = Object(name);
        if (!node) return;
        JsonFields fields(*node, m_file, PathOf(name), m_report);
        read(fields);
        fields.Finish();
    }

private:
    const nlohmann::json* Find(const char* key);

    const nlohmann::json& m_value;
    std::string m_file;
    std::string m_path;
    AssetReport& m_report;
    bool m_isObject = false;
    // The keys asked for, kept by reference until Finish: every key is a name in
    // the reader's code (a literal), and the data is read at every start.
    std::vector<std::string_view> m_known;
};

// Value readers shared with code that reads arrays: false with the reason in `error`.
/// A finite number that fits a float, within -MAX_MAGNITUDE..MAX_MAGNITUDE.
bool ReadFloat(const nlohmann::json& value, float& out, std::string& error);
/// [x, y, z], each part as ReadFloat reads it.
bool ReadVec3(const nlohmann::json& value, glm::vec3& out, std::string& error);
bool ReadColor(const nlohmann::json& value, Color& out, std::string& error);
/// "a string (\"fast\")", "an array", ... for messages.
std::string DescribeJson(const nlohmann::json& value);
/// A short decimal text of a float: 0.5, 12, 1e+06.
std::string FormatNumber(double value);
/// The candidate spelt closest to `name` (at most two edits away), or "" when none is.
std::string ClosestName(const std::string& name, const std::vector<std::string>& candidates);
