// ServiceSettings: reading the services' configuration without ever echoing the key.
#include "platform/services/ServiceSettings.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/FileStore.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace {
// Builds the service configuration from a JSON file and then an environment variable, and checks
// the form of an SDK key. Read starts from the defaults, lets ReadFile overwrite what the file
// states validly, then lets a non-empty variable replace both the key and its recorded source. A
// fault in the file becomes a log warning and leaves the setting concerned as it was. CheckSdkKey
// is a separate step that Read does not call.
constexpr std::string_view KEY_FIELD = "appLovinSdkKey";
constexpr std::string_view FACEBOOK_FIELD = "facebookAvailable";
constexpr std::string_view FIREBASE_FIELD = "firebaseStatus";

// The ranges are spelled out because std::isalnum depends on the locale and is undefined for
// negative char values.
bool IsKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string AllStatusNames() {
    std::string names;
    // Relies on UnavailableOther being the last status and the values running from 0 without gaps;
    // a status added after it would be missing from the warning.
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
        if (i) names += ", ";
        names += DependencyStatusName(static_cast<DependencyStatus>(i));
    }
    return names;
}

/// At most this many characters of an unknown name are shown: it may be a key pasted in the wrong place.
constexpr std::size_t NAME_CHARACTERS_SHOWN = 4;
/// Larger files are refused unread: three settings never come near it.
constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

void ReadFile(const std::filesystem::path& file, Log& log, ServiceSettings& out) {
    std::error_code ec;
    // The error_code overload does not throw; when existence cannot be determined it returns
    // false, so that case is as silent as a missing file.
    if (!std::filesystem::exists(file, ec)) return;
    const std::string where = file.string();
    std::string text;
    try {
        // A failed read ends in a warning here rather than an exception, so Read still goes on to
        // the environment and can find a key there.
        const std::vector<std::uint8_t> bytes = ReadWholeFile(file, MAX_FILE_BYTES);
        text.assign(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
        log.Warning(where + ": " + e.what() + "; the services keep their default settings");
        return;
    }

    nlohmann::json data;
    JsonFault fault;
    // The fault's problem never quotes the text; its path might, so it is not shown.
    if (!ParseJsonText(text, data, fault, /*allowDuplicateKeys=*/true)) {
        log.Warning(where + ": " + fault.problem + "; the services keep their default settings");
        return;
    }
    // Valid JSON need not be an object. The items of an array such as [1, 2] are named "0" and
    // "1", so without this check each would be reported as an unknown setting.
    if (!data.is_object()) {
        log.Warning(where + ": must be an object of settings; the services keep their default settings");
        return;
    }
    // Each entry is judged on its own, so a wrong type in one costs only that setting.
    for (const auto& [name, value] : data.items()) {
        if (name == KEY_FIELD) {
            if (value.is_string()) {
                // Only the JSON type is checked here; length and characters are left to
                // CheckSdkKey.
                out.appLovinSdkKey = Secret(value.get<std::string>());
                out.appLovinSdkKeySource = where;
            } else {
                log.Warning(where + ": " + std::string(KEY_FIELD) + ": must be a string");
            }
        } else if (name == FACEBOOK_FIELD) {
            if (value.is_boolean())
                out.facebookAvailable = value.get<bool>();
            else
                log.Warning(where + ": " + std::string(FACEBOOK_FIELD) + ": must be true or false");
        } else if (name == FIREBASE_FIELD) {
            // A value that is not a string and a name that is no status both end as nullopt, so
            // one warning covers both.
            const auto status =
                value.is_string() ? DependencyStatusFromName(value.get<std::string>()) : std::nullopt;
            if (status)
                out.firebaseStatus = *status;
            else
                log.Warning(where + ": " + std::string(FIREBASE_FIELD) + ": must be one of " +
                            AllStatusNames());
        } else {
            // For example, the name "my key" is shown as "my?k..." with a length of 6. Replacing
            // other characters with '?' also keeps line breaks and control characters out of the
            // log.
            std::string shown;
            for (char c : name.substr(0, NAME_CHARACTERS_SHOWN)) shown += IsKeyCharacter(c) ? c : '?';
            if (name.size() > NAME_CHARACTERS_SHOWN) shown += "...";
            log.Warning(where + ": an unknown setting \"" + shown + "\" (" + std::to_string(name.size()) +
                        " characters) is ignored; the settings are " + std::string(KEY_FIELD) + ", " +
                        std::string(FACEBOOK_FIELD) + " and " + std::string(FIREBASE_FIELD));
        }
    }
}
}  // namespace

std::optional<std::string> ServiceSettings::SystemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    // Copied at once, since later changes to the environment may invalidate the pointer getenv
    // returned.
    return std::string(value);
}

ServiceSettings ServiceSettings::Read(const std::filesystem::path& file, Log& log,
                                      const Environment& environment) {
    ServiceSettings settings;
    ReadFile(file, log, settings);
    // Calling an empty std::function would throw, so a caller that passes one gets the file's
    // settings alone.
    if (environment) {
        // A variable that is set but empty counts as not set and does not erase the file's key.
        if (std::optional<std::string> key = environment(SDK_KEY_VARIABLE); key && !key->empty()) {
            settings.appLovinSdkKey = Secret(std::move(*key));
            settings.appLovinSdkKeySource = SDK_KEY_VARIABLE;
        }
    }
    return settings;
}

bool ServiceSettings::CheckSdkKey(const Secret& key, std::string& problem) {
    const std::string_view value = key.Reveal();
    if (value.empty()) {
        problem = "it is empty";
        return false;
    }
    // An 86-character key pasted with a trailing line break arrives here as 87 and is reported by
    // its length, before any character is looked at.
    if (value.size() != SDK_KEY_LENGTH) {
        problem = "it has " + std::to_string(value.size()) + " characters, an SDK key has " +
                  std::to_string(SDK_KEY_LENGTH);
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!IsKeyCharacter(value[i])) {
            // Positions are counted from 1 for the reader: a bad value[0] is "character 1".
            problem = "character " + std::to_string(i + 1) + " is not a letter, a digit, '-' or '_'";
            return false;
        }
    }
    // Clears a reason left in the caller's string by an earlier check.
    problem.clear();
    return true;
}
