// Component: a piece of behaviour on a GameObject. The scene calls its hooks
// at fixed moments (see Scene.h for the order); every hook is empty by default.
// It is an EventSubscriber: once its OnDestroy has run, no event reaches it.
#pragma once

#include <type_traits>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"

class Engine;
class GameObject;
class Scene;
class Transform;
class Collider2D;
struct Collision2D;

/// The per-frame hooks a component class overrides: the scene walks only
/// those components in each walk of the frame.
enum FrameHook : unsigned {
    HOOK_UPDATE = 1u << 0,
    HOOK_LATE_UPDATE = 1u << 1,
    HOOK_GUI = 1u << 2,
    HOOK_POST_RENDER = 1u << 3,
    HOOK_ALL = HOOK_UPDATE | HOOK_LATE_UPDATE | HOOK_GUI | HOOK_POST_RENDER,
};

class Component : public EventSubscriber {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;

    /// A disabled component gets no Update, LateUpdate, OnGUI or contacts;
    /// switching it runs OnEnable / OnDisable when its object is active.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent() const;

    // --- frame routines (see Routine.h)
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- hooks, called by the engine only
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    virtual void OnGUI() {}
    virtual void OnPostRender() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_onEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    unsigned m_hooks = HOOK_ALL;    // FrameHook bits, set by AddComponent from the class
};

namespace component_detail {
/// True unless T visibly inherits Component's own empty `Hook` (an override
/// that cannot be seen from here counts as an override).
#define BALLGAME_OVERRIDES(Hook)                                                        \
    template <typename T>                                                               \
    consteval bool Overrides##Hook() {                                                  \
        if constexpr (requires { &T::Hook; })                                           \
            return !std::is_same_v<decltype(&T::Hook), void (Component::*)()>;        \
        else                                                                            \
            return true;                                                                \
    }
BALLGAME_OVERRIDES(Update)
BALLGAME_OVERRIDES(LateUpdate)
BALLGAME_OVERRIDES(OnGUI)
BALLGAME_OVERRIDES(OnPostRender)
#undef BALLGAME_OVERRIDES
}  // namespace component_detail

/// The FrameHook bits of component class T.
template <typename T>
consteval unsigned FrameHooksOf() {
    using namespace component_detail;
    return (OverridesUpdate<T>() ? HOOK_UPDATE : 0u) | (OverridesLateUpdate<T>() ? HOOK_LATE_UPDATE : 0u) |
           (OverridesOnGUI<T>() ? HOOK_GUI : 0u) | (OverridesOnPostRender<T>() ? HOOK_POST_RENDER : 0u);
}
