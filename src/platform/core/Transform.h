// Transform: position, rotation and scale of a scene object, relative to its
// parent. World space is left-handed: x right, y up, z forward (into the view).
// Euler angles are degrees applied in the order z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

class GameObject;
class Transform;

enum class Space { Self, World };

/// Told when a watched transform's world placement changes: its own position,
/// rotation, scale or parent, or an ancestor's. Linked into the transform
/// (nothing is allocated); the watcher unwatches before it goes.
class TransformWatch {
public:
    virtual void OnTransformChanged() = 0;

protected:
    TransformWatch() = default;
    ~TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

private:
    friend class Transform;
    TransformWatch* m_next = nullptr;   // the next watch on the same transform
    Transform* m_watched = nullptr;     // while linked
};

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

    // --- change watch: a system hears of the objects that moved instead of
    // comparing every object each frame
    /// Links `watch` to this transform (unlinking it from any other first).
    void Watch(TransformWatch& watch);
    /// Unlinks `watch` if it is linked here.
    void Unwatch(TransformWatch& watch);

    /// Rotation from Euler degrees in the z, x, y order, and back (each in [0, 360)).
    static glm::quat FromEuler(glm::vec3 degrees);
    static glm::vec3 ToEuler(glm::quat q);

private:
    /// The placement changed: the watches here and below hear of it. Costs
    /// one test where nothing in the subtree is watched.
    void Touch() {
        if (m_watchedBelow > 0) NotifySubtree();
    }
    void NotifySubtree();
    /// Adds `count` watches to this transform's and its ancestors' subtree counts.
    void AddWatchedBelow(int count);

    TransformWatch* m_watches = nullptr;  // this transform's own
    int m_watchedBelow = 0;               // watches here and in every descendant, >= 0
    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};
