/*
 * Caches whether an object and all its ancestors are active, and passes components to the scene
 * once the object owns them.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

// The empty deleter stops the token from deleting this object.
GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_transform(*this),
      m_life(this, [](const GameObject*) {}) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActivity();
}

void GameObject::RefreshActivity() {
    const bool before = m_activeInHierarchy;
    RecomputeActivity();
    // Descendants' flags are already updated when the scene hears.
    if (before != m_activeInHierarchy) m_scene->OnActiveChanged(*this, m_activeInHierarchy);
}

void GameObject::RecomputeActivity() {
    const Transform* parent = m_transform.Parent();
    // Reads the parent's cached flag, so parents must be recomputed before children.
    m_activeInHierarchy = m_activeSelf && (!parent || parent->GetGameObject().m_activeInHierarchy);
    for (Transform* child : m_transform.Children()) child->GetGameObject().RecomputeActivity();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    Component& ref = *component;
    m_components.push_back(std::move(component));
    m_scene->OnComponentAdded(ref);
}
