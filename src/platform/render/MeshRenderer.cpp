// MeshRenderer: joins the scene's mesh roster while enabled.
#include "platform/render/MeshRenderer.h"

#include "platform/core/Scene.h"

void MeshRenderer::OnEnable() {
    GetScene().Roster<MeshRenderer>().Join(*this, m_rosterSlot);
}

void MeshRenderer::OnDisable() {
    GetScene().Roster<MeshRenderer>().Leave(m_rosterSlot);
}
