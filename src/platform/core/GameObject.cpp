#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_transform(*this),
      m_life(this, [](const GameObject*) {}) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &m_transform; t; t = t->Parent())
        if (!t->GetGameObject().m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool before = ActiveInHierarchy();
    m_activeSelf = active;
    const bool after = ActiveInHierarchy();
    if (before != after) m_scene->OnActiveChanged(*this, after);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    Component& ref = *component;
    m_components.push_back(std::move(component));
    m_scene->OnComponentAdded(ref);
}
