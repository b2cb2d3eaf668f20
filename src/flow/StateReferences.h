// StateReferences: the check every game state makes of its references at creation.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

/// Logs one error naming `state` and each missing reference; true when none is missing.
inline bool CheckReferences(Component& state, const char* name,
                            std::initializer_list<std::pair<const char*, const void*>> references) {
    std::string missing;
    for (const auto& [field, pointer] : references)
        if (!pointer) missing += missing.empty() ? field : std::string(", ") + field;
    if (missing.empty()) return true;
    state.GetEngine().log.Error(std::string(name) + ": missing " + missing + "; the state does nothing");
    return false;
}
