// ServiceSettings: the configuration of the outside services: the AppLovin
// SDK key (a secret, never written into the code, never logged or shown) and
// how the desktop stand-ins of the clients answer.
//
// The composition root reads it with Read() and registers it as an engine
// service for SDKInitializer. Sources, later ones winning:
//   - "services.json" in the persistent data folder (optional):
//         {"appLovinSdkKey": "...", "facebookAvailable": true, "firebaseStatus": "Available"}
//   - the environment variable BALLGAME_APPLOVIN_SDK_KEY, for the key.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/DependencyStatus.h"
#include "platform/services/Secret.h"

class Log;

struct ServiceSettings {
    static constexpr std::string_view FILE_NAME = "services.json";
    static constexpr const char* SDK_KEY_VARIABLE = "BALLGAME_APPLOVIN_SDK_KEY";
    static constexpr std::size_t SDK_KEY_LENGTH = 86;  // characters of A-Z a-z 0-9 - _

    Secret appLovinSdkKey;  // empty when none is configured
    std::string
        appLovinSdkKeySource;       // where the key came from (the variable's name or the file), for messages
    bool facebookAvailable = true;  // desktop stand-in: whether Facebook initialisation succeeds
    DependencyStatus firebaseStatus = DependencyStatus::Available;  // desktop stand-in: the check's answer

    /// Looks an environment variable up; nothing when it is not set.
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    /// The process's own environment.
    static std::optional<std::string> SystemEnvironment(const char* name);

    /// Reads `file` (a missing one is no error), then the environment. Bad
    /// content gets one warning per fault naming the file and what is wrong
    /// (never the key's value); what could be read is kept, the rest keeps
    /// its default. Never throws.
    static ServiceSettings Read(const std::filesystem::path& file, Log& log,
                                const Environment& environment = SystemEnvironment);

    /// Whether `key` has the form of an SDK key; if not, why, in `problem`
    /// (naming neither the key nor any of its characters).
    static bool CheckSdkKey(const Secret& key, std::string& problem);
};
