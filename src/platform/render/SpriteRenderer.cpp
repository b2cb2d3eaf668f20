// SpriteRenderer: joins the scene's sprite roster while enabled.
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Scene.h"

void SpriteRenderer::OnEnable() {
    if (!m_roster.roster) m_roster.roster = &GetScene().Roster<SpriteRenderer>();
    m_roster.roster->Join(*this, m_roster.slot);
}

void SpriteRenderer::OnDisable() {
    if (m_roster.roster) m_roster.roster->Leave(m_roster.slot);
}
