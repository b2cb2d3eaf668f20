/*
 * Stores placement relative to the parent and works out world values on demand by walking up the
 * parent chain, with nothing cached. World setters convert into the parent's frame and store the
 * local result, then Touch reports the change. Each transform also counts the watches in its
 * subtree; linking, unlinking and re-parenting keep those counts exact, so that a notification can
 * skip branches nobody watches.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // For example -0.0001 becomes 359.9999 above, and then 0 here.
    if (d >= 359.9995f) d = 0.0f;  // keep 360 - epsilon from showing as 360
    return d;
}
}  // namespace

glm::quat Transform::FromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Applied z first, then x, then y: q = qy * qx * qz.
    return glm::normalize(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                          glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}

glm::vec3 Transform::ToEuler(glm::quat q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                      glm::scale(glm::mat4(1.0f), m_localScale);
    return m_parent ? m_parent->LocalToWorldMatrix() * local : local;
}

glm::vec3 Transform::Position() const {
    return m_parent ? glm::vec3(m_parent->LocalToWorldMatrix() * glm::vec4(m_localPosition, 1.0f)) : m_localPosition;
}

void Transform::SetPosition(glm::vec3 p) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
    Touch();
}

glm::quat Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(glm::quat q) {
    q = glm::normalize(q);
    // World rotation is parent times local, so the parent's inverse goes on the left.
    m_localRotation = m_parent ? glm::normalize(glm::inverse(m_parent->Rotation()) * q) : q;
    Touch();
}

glm::vec3 Transform::LossyScale() const {
    return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale;
}

void Transform::Translate(glm::vec3 delta, Space space) {
    // A Self delta is turned but not scaled: a length of 1 moves one world unit whatever the
    // object's scale.
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat turn = FromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(m_localRotation * turn);
    else SetRotation(turn * Rotation());
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    if (glm::length(axis) == 0.0f) return;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the point: 90 degrees about y through (1,0,0) takes (3,0,0) to
    // (1,0,-2).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A descendant as parent would close a loop, and every walk up the chain would then never end.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before the parent changes, since world values are computed through it.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        // The whole subtree's count leaves the old ancestors here and joins the new ones below;
        // this transform's own count stays the same.
        m_parent->AddWatchedBelow(-m_watchedBelow);
    }
    m_parent = parent;
    if (m_parent) {
        m_parent->m_children.push_back(this);
        m_parent->AddWatchedBelow(m_watchedBelow);
    }
    Touch();
    // Under an inactive parent the object goes inactive too (and back).
    m_owner->RefreshActivity();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = m_parent ? m_parent->LossyScale() : glm::vec3(1.0f);
        // Undoes LossyScale axis by axis: world scale 2 under a parent scale of 4 gives local 0.5.
        // Where the parent's scale is 0 the world value is kept, avoiding a division by zero.
        m_localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                 parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                 parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
        Touch();
    }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

// --- change watch

void Transform::Watch(TransformWatch& watch) {
    if (watch.m_watched == this) return;
    if (watch.m_watched) watch.m_watched->Unwatch(watch);
    watch.m_next = m_watches;
    watch.m_watched = this;
    m_watches = &watch;
    AddWatchedBelow(1);
}

void Transform::Unwatch(TransformWatch& watch) {
    if (watch.m_watched != this) return;
    // Walks the links rather than the watches, so removing the head needs no special case.
    for (TransformWatch** link = &m_watches; *link; link = &(*link)->m_next) {
        if (*link != &watch) continue;
        *link = watch.m_next;
        break;
    }
    watch.m_next = nullptr;
    watch.m_watched = nullptr;
    AddWatchedBelow(-1);
}

void Transform::AddWatchedBelow(int count) {
    if (count == 0) return;
    for (Transform* t = this; t; t = t->m_parent) t->m_watchedBelow += count;
}

void Transform::NotifySubtree() {
    // The next link is read after the callback returns, so OnTransformChanged must leave its own
    // watch linked.
    for (TransformWatch* w = m_watches; w; w = w->m_next) w->OnTransformChanged();
    for (Transform* child : m_children)
        if (child->m_watchedBelow > 0) child->NotifySubtree();
}
