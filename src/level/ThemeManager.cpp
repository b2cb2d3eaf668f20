// ThemeManager: draws a colour theme for each new level and writes it into the level's shared materials.
#include "level/ThemeManager.h"

#include "platform/core/Random.h"
#include "platform/render/Material.h"

namespace {
void SetColor(Material* material, int id, const Color& color) {
    if (material) material->SetColor(id, color);
}
}  // namespace

// The single "_Color" id serves every material except the background, which has two colours of its
// own.
ThemeManager::ThemeManager(Random& random)
    : m_random(&random),
      m_topColor(Material::PropertyToID("_TopColor")),
      m_bottomColor(Material::PropertyToID("_BottomColor")),
      m_color(Material::PropertyToID("_Color")) {}

void ThemeManager::ApplyRandomScheme() {
    // Leaves before the generator is used, so an empty list also keeps the shared random sequence
    // unchanged.
    if (m_themes.empty()) return;  // the loader requires one; nothing to draw from
    const int count = static_cast<int>(m_themes.size());
    const int index = m_random->Range(0, count);
    Apply(m_themes[static_cast<std::size_t>(index)]);
}

void ThemeManager::Apply(const Theme& theme) {
    // Keeps a copy, so the current theme survives a later change of the list; CurrentTheme()
    // points at this member, whose contents the next call overwrites.
    m_currentTheme = theme;
    m_hasCurrentTheme = true;
    SetColor(m_background, m_topColor, m_currentTheme.BackgroundTopColor);
    SetColor(m_background, m_bottomColor, m_currentTheme.BackgroundBottomColor);
    SetColor(m_floor, m_color, m_currentTheme.FloorColor);
    SetColor(m_borders, m_color, m_currentTheme.BordersColor);
    SetColor(m_spritesUI, m_color, m_currentTheme.UI);
    // The applied theme's own obstacle colours are passed over here, though CurrentTheme() still
    // reports them.
    SetColor(m_obstacles, m_color, tempReplacement.ObstaclesColor);
    SetColor(m_obtaclesSplat, m_color, tempReplacement.ObstaclesSplatColor);
    // SetDeathBlocks only stores its colour; this write is what brings it to the material.
    SetColor(m_deathBlocks, m_color, m_deathBlocksColor);
}
