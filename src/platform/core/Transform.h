// Transform: position, rotation and scale of a scene object, relative to its
// parent. World space is left-handed: x right, y up, z forward (into the view).
// Euler angles are degrees applied in the order z, then x, then y.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *m_owner; }

    // --- local, relative to the parent
    glm::vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(glm::vec3 p) {
        m_localPosition = p;
        Touch();
    }
    glm::quat LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(glm::quat q) {
        m_localRotation = glm::normalize(q);
        Touch();
    }
    glm::vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(glm::vec3 s) {
        m_localScale = s;
        Touch();
    }
    glm::vec3 LocalEulerAngles() const { return ToEuler(m_localRotation); }
    void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

    // --- world
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 p);
    glm::quat Rotation() const;
    void SetRotation(glm::quat q);
    glm::vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }
    glm::vec3 LossyScale() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

    glm::vec3 TransformPoint(glm::vec3 p) const { return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f)); }
    glm::vec3 InverseTransformPoint(glm::vec3 p) const { return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f)); }
    glm::vec3 TransformDirection(glm::vec3 d) const { return Rotation() * d; }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

    // --- motion
    void Translate(glm::vec3 delta, Space space = Space::Self);
    /// Turns by Euler angles (degrees), about the own axes or the world's.
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    /// Turns the object about the world-space axis through `point` by `degrees`,
    /// moving its position and turning its rotation alike.
    void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);

    // --- hierarchy
    Transform* Parent() const { return m_parent; }
    /// Re-parents (nullptr: the scene's root). With `worldPositionStays` the
    /// object keeps its world placement; otherwise it keeps its local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return m_children; }
    bool IsChildOf(const Transform& ancestor) const;

    // --- change tracking
    /// Grows whenever this transform or one of its ancestors changes (placement
    /// or parent), so a system can skip objects that did not move since it looked.
    std::uint64_t WorldVersion() const {
        std::uint64_t version = m_stamp;
        for (const Transform* t = m_parent; t; t = t->m_parent) version = version > t->m_stamp ? version : t->m_stamp;
        return version;
    }

    /// Rotation from Euler degrees in the z, x, y order, and back (each in [0, 360)).
    static glm::quat FromEuler(glm::vec3 degrees);
    static glm::vec3 ToEuler(glm::quat q);

private:
    /// Stamps this transform with the next value of one scene-wide change count.
    void Touch() { m_stamp = ++s_changes; }

    static inline std::uint64_t s_changes = 0;  // main thread only
    std::uint64_t m_stamp = 0;
    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};
