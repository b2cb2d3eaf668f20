// SpriteRenderer: joins the scene's sprite roster while enabled.
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Scene.h"

void SpriteRenderer::OnEnable() {
    GetScene().Roster<SpriteRenderer>().Join(*this, m_rosterSlot);
}

void SpriteRenderer::OnDisable() {
    GetScene().Roster<SpriteRenderer>().Leave(m_rosterSlot);
}
