// MeshRenderer: draws a mesh with a shared material at its object's placement.
// Disabled (SetEnabled(false)), on an inactive object, or without a mesh or a
// material, it draws nothing. Renderers sharing a mesh and a material are
// drawn together in one instanced draw.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentRoster.h"

class Material;
class Mesh;

class MeshRenderer : public Component {
public:
    const Mesh* GetMesh() const { return m_mesh; }
    void SetMesh(const Mesh* mesh) { m_mesh = mesh; }
    /// Shared: changing the material changes every renderer that uses it.
    Material* SharedMaterial() const { return m_material; }
    void SetSharedMaterial(Material* material) { m_material = material; }

    // --- hooks: it joins the scene's roster of its kind while enabled, where it is drawn from
    void OnEnable() override;
    void OnDisable() override;

private:
    const Mesh* m_mesh = nullptr;
    Material* m_material = nullptr;
    RosterPlace<MeshRenderer> m_roster;  // while enabled
};
