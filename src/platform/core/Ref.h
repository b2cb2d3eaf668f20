// Ref<T>: a handle to a component that knows when its object has been
// destroyed. Use it for references that can outlive their object; references
// fixed at assembly stay plain pointers.
#pragma once

#include <memory>

#include "platform/core/GameObject.h"

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* component) {  // NOLINT: implicit on purpose, like a pointer
        if (component) {
            m_ptr = component;
            m_life = component->GetGameObject().LifeToken();
        }
    }
    /// The component, or nullptr when it was never set or its object is gone.
    T* Get() const { return m_life.expired() ? nullptr : m_ptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<const GameObject> m_life;
};
