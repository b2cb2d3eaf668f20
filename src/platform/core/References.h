// References: the check a component makes, at creation, of the references
// the composition root set on it. A missing one is logged with its name and
// the component skips what needs it, instead of failing later.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

/// Logs an error naming the component's type, its object and the missing
/// field when `reference` is null; returns whether it is set.
inline bool RequireReference(const Component& component, const void* reference, const char* type,
                             const char* field) {
    if (reference) return true;
    component.GetEngine().log.Error(std::string(type) + " on \"" + component.GetGameObject().Name() +
                                    "\": " + field + " is not set");
    return false;
}

/// Checks several references at once: one error naming `name` and every
/// missing field; true when none is missing.
inline bool CheckReferences(const Component& component, const char* name,
                            std::initializer_list<std::pair<const char*, const void*>> references) {
    std::string missing;
    for (const auto& [field, pointer] : references)
        if (!pointer) missing += missing.empty() ? field : std::string(", ") + field;
    if (missing.empty()) return true;
    component.GetEngine().log.Error(std::string(name) + ": missing " + missing + "; it does nothing");
    return false;
}
