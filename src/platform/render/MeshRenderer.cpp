// MeshRenderer: joins the scene's mesh roster while enabled.
#include "platform/render/MeshRenderer.h"

#include "platform/core/Scene.h"

void MeshRenderer::OnEnable() {
    if (!m_roster.roster) m_roster.roster = &GetScene().Roster<MeshRenderer>();
    m_roster.roster->Join(*this, m_roster.slot);
}

void MeshRenderer::OnDisable() {
    if (m_roster.roster) m_roster.roster->Leave(m_roster.slot);
}
