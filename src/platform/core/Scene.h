// Scene: owns every GameObject, runs the start-up and the frame loop.
//
// Start-up (Start): every component's Awake, then every OnEnable (active and
// enabled ones), both in creation order, then every Start.
//
// One frame (RunFrame), in this order:
//   1. the clock advances
//   2. systems: PlanSteps                      (how many fixed physics steps the frame takes)
//   then once per step (once when there is none):
//   3. systems: PollInput                      (touch, window, replay: up to the step's tick)
//   4. pending Start calls (components enabled since the last frame)
//   5. EarlyUpdate                             (creation order; input turns into
//                                               gravity here, before the step)
//   6. systems: StepPhysics                    (one fixed step; contact hooks after it)
//   then once a frame:
//   7. Update                                  (creation order)
//   8. frame routines resume                   (those started this frame wait)
//   9. LateUpdate
//  10. systems: Render, then OnGUI, then systems: RenderOverlay, then OnPostRender
//  11. systems: EndFrame                       (captures)
//  12. deferred destroys: OnDisable, OnDestroy, every event let go, the objects are freed
//
// Each walk visits only the components whose class overrides that hook, and
// the Update walk only those that have not stepped out of it (SetUpdating).
// Changes made during a walk are queued, never applied mid-walk: components
// added during a frame join the walks of the next frame; destroyed objects
// go at step 12.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentRoster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

class Engine;
class FrameSystem;

class Scene {
public:
    explicit Scene(Engine& engine);
    /// OnDisable then OnDestroy for every component, then frees everything.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return *m_engine; }
    RoutineScheduler& Routines() { return m_routines; }

    // --- objects
    /// A new active object at the origin, under `parent` (nullptr: the root).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Marks the object and its descendants destroyed; they go at the end of the frame.
    void Destroy(GameObject& object);
    /// The first live object with this name, in creation order.
    GameObject* Find(std::string_view name) const;
    std::size_t ObjectCount() const { return m_objects.size(); }

    // --- systems, called in the order they were added
    void AddSystem(FrameSystem& system) { m_systems.push_back(&system); }

    // --- running
    /// Runs the start-up once: Awake, OnEnable, Start of every component so far.
    void Start();
    bool Started() const { return m_started; }
    /// Runs one frame that lasted `unscaledDelta` seconds of wall time.
    void RunFrame(float unscaledDelta);
    /// The application goes to (or comes back from) the background: every
    /// active component hears OnApplicationPause, then a pause saves the prefs.
    void SetApplicationPaused(bool paused);

    /// Every live component, in creation order.
    const std::vector<Component*>& Components() const { return m_components; }
    /// The active and enabled components of kind T that joined it (see
    /// ComponentRoster): what the renderer and other systems visit each frame.
    /// Made on first use; look it up once where the lookup would repeat.
    template <typename T>
    ComponentRoster<T>& Roster() const {
        std::unique_ptr<RosterBase>& roster = m_rosters[std::type_index(typeid(T))];
        if (!roster) roster = std::make_unique<ComponentRoster<T>>();
        return static_cast<ComponentRoster<T>&>(*roster);
    }

    /// Inside a build, new components wait to be woken by EndBuild (prefabs use it).
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();

    /// Deactivation, activation and destruction support, used by GameObject.
    void OnActiveChanged(GameObject& root, bool nowActive);
    void OnComponentAdded(Component& component);
    void OnEnabledChanged(Component& component);
    void OnUpdatingChanged(Component& component);

private:
    void Wake(Component& c);        // Awake once
    void EnableHook(Component& c);  // OnEnable when due
    void DisableHook(Component& c); // OnDisable when due
    void RunPendingStarts();
    /// Calls `hook` on every started, active and enabled component of `walk`
    /// that existed when the walk began.
    void Walk(const std::vector<Component*>& walk, void (Component::*hook)());
    /// Drops the components that stepped out of the Update walk from its list.
    void CompactUpdaters();
    /// OnDestroy (when it woke), then it leaves every event.
    void Destroyed(Component& c);
    void FlushDestroyed();
    void CollectDestroyed(GameObject& object);

    Engine* m_engine;
    RoutineScheduler m_routines;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;
    // The components whose class has the hook, in creation order: the frame's walks.
    std::vector<Component*> m_earlyUpdaters;
    std::vector<Component*> m_updaters;
    std::vector<Component*> m_lateUpdaters;
    std::vector<Component*> m_guiDrawers;
    std::vector<Component*> m_postRenderers;
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_pendingWake;
    std::vector<GameObject*> m_pendingDestroy;
    std::vector<FrameSystem*> m_systems;
    mutable std::unordered_map<std::type_index, std::unique_ptr<RosterBase>> m_rosters;  // made on first use
    // The walk in progress: its list, the place reached and where it ends.
    const std::vector<Component*>* m_walking = nullptr;
    std::size_t m_walkIndex = 0;
    std::size_t m_walkEnd = 0;
    bool m_updatersIdle = false;  // m_updaters holds components that stepped out
    unsigned long long m_nextSequence = 0;
    bool m_started = false;
    int m_buildDepth = 0;
};
