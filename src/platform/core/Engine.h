// Engine: the one context through which components reach the engine's
// services (clock, random, log, prefs, paths) and the platform's (physics,
// input, audio, ...), registered by type by the composition root.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"

class Engine {
public:
    Clock clock;
    Random random;
    Log log;
    Prefs prefs;
    Paths paths;
    Screen screen;

    /// Makes `service` reachable as Get<T>(); the caller keeps ownership and
    /// keeps it alive as long as the engine. Registering again replaces it.
    template <typename T>
    void Register(T* service) {
        m_services[std::type_index(typeid(T))] = service;
    }
    /// The registered service of type T, or nullptr. Look it up once (in Awake)
    /// and keep the pointer: the lookup hashes.
    template <typename T>
    T* Get() const {
        auto found = m_services.find(std::type_index(typeid(T)));
        return found == m_services.end() ? nullptr : static_cast<T*>(found->second);
    }

private:
    std::unordered_map<std::type_index, void*> m_services;
};
