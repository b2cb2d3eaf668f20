// ComponentRoster: the components of one kind that are active and enabled,
// kept by the scene for the systems that visit that kind every frame (the
// renderer's meshes, sprites and cameras, the particle drawer's systems, the
// canvases). A component joins in its OnEnable and leaves in its OnDisable,
// as a collider joins the physics world, so no one searches the scene.
//
// Leaving swaps the last member into the gap, so the members come in no
// particular order: a visitor that needs creation order sorts by
// Component::Sequence(). The list keeps its storage, so joining and leaving
// in steady play allocate nothing once it has reached its largest size.
#pragma once

#include <cstddef>
#include <vector>

class RosterBase {
public:
    virtual ~RosterBase() = default;
};

template <typename T>
class ComponentRoster final : public RosterBase {
public:
    ComponentRoster() {
        m_members.reserve(64);
        m_slots.reserve(64);
    }
    /// `slot` is the member's own place holder: -1 while it is out.
    void Join(T& member, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(m_members.size());
        m_members.push_back(&member);
        m_slots.push_back(&slot);
    }
    void Leave(int& slot) {
        if (slot < 0) return;
        const auto at = static_cast<std::size_t>(slot);
        m_members[at] = m_members.back();
        m_slots[at] = m_slots.back();
        *m_slots[at] = slot;
        m_members.pop_back();
        m_slots.pop_back();
        slot = -1;
    }
    const std::vector<T*>& Members() const { return m_members; }

private:
    std::vector<T*> m_members;
    std::vector<int*> m_slots;  // each member's slot, to mend it when it moves
};

/// A member's place: its roster, looked up in the scene once (the lookup
/// hashes the type), and its slot there.
template <typename T>
struct RosterPlace {
    ComponentRoster<T>* roster = nullptr;
    int slot = -1;
};
