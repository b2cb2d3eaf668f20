// DependencyStatus: names of the dependency-check answers.
#include "platform/services/DependencyStatus.h"

#include <array>

namespace {
// Maps statuses to names and back through one table indexed by the enum's value, so the entries
// must keep the order of DependencyStatus.
constexpr std::array<std::string_view, 8> NAMES = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
    "UnavailableUpdating", "UnavailableOther"};
}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    // A negative value becomes a huge index here, so the range check catches it too.
    const auto i = static_cast<std::size_t>(status);
    return i < NAMES.size() ? NAMES[i] : std::string_view("UnavailableOther");
}

std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name) {
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<DependencyStatus>(i);
    return std::nullopt;
}
