// ServiceSettings: reading the services' configuration without ever echoing the key.
#include "platform/services/ServiceSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace {
constexpr std::string_view KEY_FIELD = "appLovinSdkKey";
constexpr std::string_view FACEBOOK_FIELD = "facebookAvailable";
constexpr std::string_view FIREBASE_FIELD = "firebaseStatus";
// Longer unknown names are not echoed: they may be a key pasted in the wrong place.
constexpr std::size_t LONGEST_NAME_SHOWN = 32;

bool IsKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string AllStatusNames() {
    std::string names;
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
        if (i) names += ", ";
        names += DependencyStatusName(static_cast<DependencyStatus>(i));
    }
    return names;
}

// Line and column (from 1) of byte `offset`: where the parser gave up. The
// parser's own message is not used, as it quotes the text around the fault.
std::string Position(const std::string& text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void ReadFile(const std::filesystem::path& file, Log& log, ServiceSettings& out) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    const std::string where = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log.Warning(where + ": cannot be read; the services keep their default settings");
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    nlohmann::json data;
    try {
        data = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        log.Warning(where + ": " + Position(text, e.byte == 0 ? 0 : e.byte - 1) +
                    ": not valid JSON; the services keep their default settings");
        return;
    }
    if (!data.is_object()) {
        log.Warning(where + ": must be an object of settings; the services keep their default settings");
        return;
    }
    for (const auto& [name, value] : data.items()) {
        if (name == KEY_FIELD) {
            if (value.is_string()) {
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
            const auto status =
                value.is_string() ? DependencyStatusFromName(value.get<std::string>()) : std::nullopt;
            if (status)
                out.firebaseStatus = *status;
            else
                log.Warning(where + ": " + std::string(FIREBASE_FIELD) + ": must be one of " +
                            AllStatusNames());
        } else if (name.size() <= LONGEST_NAME_SHOWN) {
            log.Warning(where + ": \"" + name + "\": unknown setting, ignored");
        } else {
            log.Warning(where + ": an unknown setting with a long name, ignored");
        }
    }
}
}  // namespace

std::optional<std::string> ServiceSettings::SystemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

ServiceSettings ServiceSettings::Read(const std::filesystem::path& file, Log& log,
                                      const Environment& environment) {
    ServiceSettings settings;
    ReadFile(file, log, settings);
    if (environment) {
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
    if (value.size() != SDK_KEY_LENGTH) {
        problem = "it has " + std::to_string(value.size()) + " characters, an SDK key has " +
                  std::to_string(SDK_KEY_LENGTH);
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!IsKeyCharacter(value[i])) {
            problem = "character " + std::to_string(i + 1) + " is not a letter, a digit, '-' or '_'";
            return false;
        }
    }
    problem.clear();
    return true;
}
