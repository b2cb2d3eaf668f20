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
    HOOK_EARLY_UPDATE = 1u << 4,
    HOOK_ALL = HOOK_UPDATE | HOOK_LATE_UPDATE | HOOK_GUI | HOOK_POST_RENDER | HOOK_EARLY_UPDATE,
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

    /// While false the component is left out of the Update walk: one with
    /// nothing to do (a particle system with no particles) steps out, so idle
    /// ones cost the frame nothing, and steps back in when it has work. It
    /// rejoins in its creation-order place; rejoining during the walk, it is
    /// updated in this frame if the walk has not passed its place yet.
    bool Updating() const { return !m_updateIdle; }
    /// Creation order in the scene: earlier components have smaller numbers.
    unsigned long long Sequence() const { return m_sequence; }
    void SetUpdating(bool updating);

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
    /// After the frame's input is read, before its physics steps: where input
    /// turns into the world's state (steering), so a touch moves the ball in
    /// the frame it arrives.
    virtual void EarlyUpdate() {}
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
    bool m_updateIdle = false;      // stepped out of the Update walk (SetUpdating)
    bool m_inUpdateWalk = false;    // listed in the scene's Update walk
    unsigned long long m_sequence = 0;  // creation order in the scene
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
BALLGAME_OVERRIDES(EarlyUpdate)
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
    return (OverridesEarlyUpdate<T>() ? HOOK_EARLY_UPDATE : 0u) | (OverridesUpdate<T>() ? HOOK_UPDATE : 0u) | (OverridesLateUpdate<T>() ? HOOK_LATE_UPDATE : 0u) |
           (OverridesOnGUI<T>() ? HOOK_GUI : 0u) | (OverridesOnPostRender<T>() ? HOOK_POST_RENDER : 0u);
}
