// GameObject: a named node of the scene that owns its Transform and its
// Components. Created and destroyed only by its Scene.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& GetScene() const { return *m_scene; }
    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    /// Physics layer index (see the physics layer names); 0 is the default.
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    // --- activity: an object is active in the hierarchy when it and all its ancestors are active
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Runs OnEnable / OnDisable on every enabled component of this object and
    /// of its descendants whose activity changes; deactivating ends their routines.
    void SetActive(bool active);

    bool IsDestroyed() const { return m_destroyed; }

    // --- components
    /// Adds a component. Before the scene starts (and inside a prefab build)
    /// its Awake waits for Scene::Start (or the build's end); afterwards it
    /// runs at once, followed by OnEnable when the object is active.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        owned->m_hooks = FrameHooksOf<T>();
        Attach(std::move(owned));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        return nullptr;
    }
    /// The first T on this object or its nearest ancestor that has one.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->Parent())
            if (auto* found = t->GetGameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    /// The first T on this object or any descendant, depth first.
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* found = GetComponent<T>()) return found;
        for (const Transform* child : m_transform.Children())
            if (auto* found = child->GetGameObject().GetComponentInChildren<T>()) return found;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    /// Shared with Ref<T>: expires when the object is destroyed.
    std::weak_ptr<const GameObject> LifeToken() const { return m_life; }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    /// Recomputes the cached activity of this object and its descendants
    /// (after SetActive or a new parent) and tells the scene what changed.
    void RefreshActivity();
    void RecomputeActivity();

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;  // m_activeSelf of this object and of every ancestor
    bool m_destroyed = false;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    std::shared_ptr<const GameObject> m_life;  // non-owning; only its expiry matters
};

inline bool Component::IsActiveAndEnabled() const { return m_enabled && m_gameObject->ActiveInHierarchy(); }

template <typename T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}
