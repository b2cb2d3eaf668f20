// DependencyStatus: what the Firebase client's dependency check found on
// this device. Every value but Available means the client cannot run.
#pragma once

#include <optional>
#include <string_view>

enum class DependencyStatus {
    Available,                  // everything the client needs is there
    UnavailableDisabled,        // a needed component is switched off
    UnavailableInvalid,         // a needed component is damaged
    UnavailableMissing,         // a needed component is not installed
    UnavailablePermission,      // the app may not use a needed component
    UnavailableUpdateRequired,  // a needed component must be updated
    UnavailableUpdating,        // a needed component is being updated
    UnavailableOther,           // anything else
};

/// The status's name as the client gives it ("Available", "UnavailableMissing", ...).
std::string_view DependencyStatusName(DependencyStatus status);
/// The status of a name (exact spelling), or nothing.
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);
