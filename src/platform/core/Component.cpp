/*
 * Passes a component's requests through its GameObject to the scene, which keeps the routines and
 * is told of switched flags, so the calls here need a component already attached to an object.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

Transform& Component::GetTransform() const { return m_gameObject->GetTransform(); }
Scene& Component::GetScene() const { return m_gameObject->GetScene(); }
Engine& Component::GetEngine() const { return m_gameObject->GetScene().GetEngine(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    GetScene().OnEnabledChanged(*this);
}

void Component::SetUpdating(bool updating) {
    // The flag is stored inverted; asking for the current state again ends here and the scene
    // isn't told.
    if (m_updateIdle == !updating) return;
    m_updateIdle = !updating;
    GetScene().OnUpdatingChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return GetScene().Routines().Start(*this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& handle) { GetScene().Routines().Stop(handle); }
void Component::StopAllRoutines() { GetScene().Routines().StopAll(*this); }
