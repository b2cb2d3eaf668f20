#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FrameSystem.h"

Scene::Scene(Engine& engine) : m_engine(&engine), m_routines(engine.clock) {}

Scene::~Scene() {
    m_routines.Clear();
    for (Component* c : m_components) DisableHook(*c);
    for (Component* c : m_components) Destroyed(*c);
    m_components.clear();
    // Children first is not needed: objects only refer to each other by Transform pointers.
    m_objects.clear();
}

// --- objects

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *m_objects.back();
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

void Scene::Destroy(GameObject& object) {
    if (object.m_destroyed) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->m_destroyed = true;
        for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->GetGameObject());
    }
    m_pendingDestroy.push_back(&object);
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : m_objects)
        if (!o->m_destroyed && o->Name() == name) return o.get();
    return nullptr;
}

// --- hooks

void Scene::Wake(Component& c) {
    if (c.m_awoken) return;
    c.m_awoken = true;
    c.Awake();
}

void Scene::EnableHook(Component& c) {
    if (!c.m_awoken || c.m_onEnableCalled || !c.IsActiveAndEnabled()) return;
    c.m_onEnableCalled = true;
    c.OnEnable();
    if (!c.m_started) m_pendingStart.push_back(&c);
}

void Scene::DisableHook(Component& c) {
    if (!c.m_onEnableCalled) return;
    c.m_onEnableCalled = false;
    c.OnDisable();
}

void Scene::OnComponentAdded(Component& component) {
    component.m_sequence = m_nextSequence++;
    m_components.push_back(&component);
    if (component.m_hooks & HOOK_EARLY_UPDATE) m_earlyUpdaters.push_back(&component);
    if ((component.m_hooks & HOOK_UPDATE) && !component.m_updateIdle) {
        m_updaters.push_back(&component);
        component.m_inUpdateWalk = true;
    }
    if (component.m_hooks & HOOK_LATE_UPDATE) m_lateUpdaters.push_back(&component);
    if (component.m_hooks & HOOK_GUI) m_guiDrawers.push_back(&component);
    if (component.m_hooks & HOOK_POST_RENDER) m_postRenderers.push_back(&component);
    if (m_buildDepth > 0) {
        m_pendingWake.push_back(&component);
    } else if (m_started) {
        Wake(component);
        EnableHook(component);
    }
}

void Scene::EndBuild() {
    if (--m_buildDepth > 0) return;
    // A built object wakes at once (even before the scene starts); Awake for
    // all of its components first, then OnEnable for all.
    std::vector<Component*> woken;
    woken.swap(m_pendingWake);
    for (Component* c : woken) Wake(*c);
    if (m_started)
        for (Component* c : woken) EnableHook(*c);
}

void Scene::OnEnabledChanged(Component& component) {
    if (!m_started || !component.m_awoken) return;
    if (component.m_enabled) EnableHook(component);
    else DisableHook(component);
}

void Scene::OnUpdatingChanged(Component& component) {
    if (!(component.m_hooks & HOOK_UPDATE) || component.m_gameObject->m_destroyed) return;
    if (component.m_updateIdle) {
        // Stepping out: the walk in progress skips it; the list drops it after.
        m_updatersIdle = true;
        if (m_walking != &m_updaters) CompactUpdaters();
        return;
    }
    if (component.m_inUpdateWalk) return;  // still listed: back at once
    const auto at = std::lower_bound(
        m_updaters.begin(), m_updaters.end(), component.m_sequence,
        [](const Component* c, unsigned long long sequence) { return c->m_sequence < sequence; });
    const auto index = static_cast<std::size_t>(at - m_updaters.begin());
    m_updaters.insert(at, &component);
    component.m_inUpdateWalk = true;
    if (m_walking == &m_updaters) {
        // Its place is either passed (it waits for the next frame) or still ahead.
        // (one added during this frame lies past the walk's end and stays there).
        if (index <= m_walkEnd) ++m_walkEnd;
        if (index <= m_walkIndex) ++m_walkIndex;
    }
}

void Scene::CompactUpdaters() {
    if (!m_updatersIdle) return;
    m_updatersIdle = false;
    std::erase_if(m_updaters, [](Component* c) {
        if (!c->m_updateIdle) return false;
        c->m_inUpdateWalk = false;
        return true;
    });
}

void Scene::OnActiveChanged(GameObject& root, bool nowActive) {
    if (!m_started) return;
    // Walk the subtree, skipping branches that stay inactive on their own.
    auto visit = [&](auto& self, GameObject& o) -> void {
        for (std::size_t i = 0; i < o.m_components.size(); ++i) {
            Component& c = *o.m_components[i];
            if (nowActive) {
                EnableHook(c);
            } else {
                DisableHook(c);
                m_routines.StopAll(c);
            }
        }
        const auto& children = o.GetTransform().Children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            GameObject& child = children[i]->GetGameObject();
            if (child.m_activeSelf) self(self, child);
        }
    };
    visit(visit, root);
}

// --- running

void Scene::Start() {
    if (m_started) return;
    m_started = true;
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i) Wake(*m_components[i]);
    for (std::size_t i = 0; i < count; ++i) EnableHook(*m_components[i]);
    RunPendingStarts();
}

void Scene::RunPendingStarts() {
    // Start may enable further components; they join this same walk.
    for (std::size_t i = 0; i < m_pendingStart.size(); ++i) {
        Component* c = m_pendingStart[i];
        if (c->m_started || !c->IsActiveAndEnabled()) continue;
        c->m_started = true;
        c->Start();
    }
    m_pendingStart.clear();
}

void Scene::RunFrame(float unscaledDelta) {
    if (!m_started) Start();
    m_engine->clock.Advance(unscaledDelta);

    // Each physics step reads the input due by its own tick: a frame of a
    // display slower than the steps runs the input, EarlyUpdate and one step
    // once per step, so a touch reaches the step it belongs to, as at 60 Hz.
    int steps = 0;
    for (FrameSystem* s : m_systems) steps = std::max(steps, s->PlanSteps(*this));
    const int rounds = std::max(steps, 1);
    for (int i = 0; i < rounds; ++i) {
        m_engine->clock.EnterStep(i, rounds);
        for (FrameSystem* s : m_systems) s->PollInput(*this);
        RunPendingStarts();
        Walk(m_earlyUpdaters, &Component::EarlyUpdate);
        RunPendingStarts();
        for (FrameSystem* s : m_systems) s->StepPhysics(*this);
        RunPendingStarts();
    }

    // Components added during a walk wait for the next frame's walk.
    Walk(m_updaters, &Component::Update);
    m_routines.ResumeAll(m_engine->clock.FrameCount());
    Walk(m_lateUpdaters, &Component::LateUpdate);

    for (FrameSystem* s : m_systems) s->Render(*this);
    Walk(m_guiDrawers, &Component::OnGUI);
    for (FrameSystem* s : m_systems) s->RenderOverlay(*this);
    Walk(m_postRenderers, &Component::OnPostRender);
    for (FrameSystem* s : m_systems) s->EndFrame(*this);

    FlushDestroyed();
}

void Scene::Walk(const std::vector<Component*>& walk, void (Component::*hook)()) {
    // The bounds live in members so a component rejoining the Update walk
    // mid-walk can shift them (see OnUpdatingChanged).
    const bool updates = &walk == &m_updaters;
    m_walking = &walk;
    m_walkEnd = walk.size();
    for (m_walkIndex = 0; m_walkIndex < m_walkEnd; ++m_walkIndex) {
        Component* c = walk[m_walkIndex];
        if (c->m_started && !(updates && c->m_updateIdle) && c->IsActiveAndEnabled()) (c->*hook)();
    }
    m_walking = nullptr;
    if (updates) CompactUpdaters();
}

void Scene::SetApplicationPaused(bool paused) {
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_components[i];
        if (c->m_awoken && c->m_gameObject->ActiveInHierarchy()) c->OnApplicationPause(paused);
    }
    // The application may never come back from the background: keep the switches.
    if (paused) m_engine->prefs.Save(m_engine->log);
}

// --- destruction

void Scene::Destroyed(Component& c) {
    if (c.m_awoken) c.OnDestroy();
    // Whatever it still listens to, it hears nothing more (freeing it would also do this).
    c.LeaveAllEvents();
}

void Scene::CollectDestroyed(GameObject& object) {
    for (Transform* child : object.GetTransform().Children()) CollectDestroyed(child->GetGameObject());
    for (auto& c : object.m_components) {
        DisableHook(*c);
        m_routines.StopAll(*c);
        Destroyed(*c);
    }
}

void Scene::FlushDestroyed() {
    if (m_pendingDestroy.empty()) return;
    std::vector<GameObject*> roots;
    roots.swap(m_pendingDestroy);
    for (GameObject* root : roots) {
        CollectDestroyed(*root);
        root->GetTransform().SetParent(nullptr, false);
    }
    auto doomedComponent = [](Component* c) { return c->m_gameObject->m_destroyed; };
    for (std::vector<Component*>* list : {&m_components, &m_earlyUpdaters, &m_updaters, &m_lateUpdaters, &m_guiDrawers, &m_postRenderers})
        list->erase(std::remove_if(list->begin(), list->end(), doomedComponent), list->end());
    m_pendingStart.erase(std::remove_if(m_pendingStart.begin(), m_pendingStart.end(), doomedComponent),
                         m_pendingStart.end());
    m_pendingWake.erase(std::remove_if(m_pendingWake.begin(), m_pendingWake.end(), doomedComponent),
                        m_pendingWake.end());
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                   [](const std::unique_ptr<GameObject>& o) { return o->m_destroyed; }),
                    m_objects.end());
}
