// Prefab<T>: a template that builds a fresh object with its components. A
// clone takes the template's position, rotation and active flag, and runs its
// Awake at once (OnEnable too, once the scene runs and the clone is active).
//
//     Prefab<Block> neutral(scene, "NeutralBlock", [](GameObject& o) -> Block& {
//         o.AddComponent<BoxCollider2D>();
//         return o.AddComponent<Block>();
//     });
//     Block* b = neutral.Instantiate();
#pragma once

#include <functional>
#include <string>

#include "platform/core/Scene.h"

template <typename T>
class Prefab {
public:
    /// Adds the template's components to a fresh object; returns its T.
    using Builder = std::function<T&(GameObject&)>;

    Prefab(Scene& scene, std::string name, Builder build)
        : m_scene(&scene), m_name(std::move(name)), m_build(std::move(build)) {}

    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool active = true;

    /// A new clone at the root of the scene.
    T* Instantiate() const {
        m_scene->BeginBuild();
        GameObject& object = m_scene->CreateObject(m_name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(rotation);
        object.SetActive(active);
        T& made = m_build(object);
        m_scene->EndBuild();
        return &made;
    }

    const std::string& Name() const { return m_name; }

private:
    Scene* m_scene;
    std::string m_name;
    Builder m_build;
};
