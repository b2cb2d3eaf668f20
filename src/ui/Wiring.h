// Wiring: the check that an interface component got the scene references it needs.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

/// Logs an error naming the component's type, its object and the missing
/// field when `reference` is null; returns whether it is set. The component
/// then skips what needs that reference instead of failing.
inline bool RequireReference(const Component& component, const void* reference, const char* type,
                             const char* field) {
    if (reference) return true;
    component.GetEngine().log.Error(std::string(type) + " on \"" + component.GetGameObject().Name() +
                                    "\": " + field + " is not set");
    return false;
}
