// ThemeManager: draws a colour theme for each new level and writes it into the level's shared materials.
#pragma once

#include <utility>
#include <vector>

#include "level/Theme.h"

class Material;
class Random;

/// Responsible for: the themes to draw from, and recolouring the shared
/// materials of the background ("_TopColor", "_BottomColor"), floor, borders
/// and interface sprites ("_Color") from the drawn theme, and of the obstacles,
/// their splats and (optionally) the death blocks from fixed colours that every
/// theme keeps. Every drawing that uses one of these materials changes at once;
/// the colours stay until the next draw. Materials are not owned; a missing one
/// is skipped.
class ThemeManager {
public:
    /// Draws with `random` (the engine's shared generator), kept by reference.
    explicit ThemeManager(Random& random);

    // --- assembly (before the first draw)
    /// At least one theme; a draw with none changes nothing.
    void SetThemes(std::vector<Theme> themes) { m_themes = std::move(themes); }
    void SetBackground(Material* material) { m_background = material; }
    void SetFloor(Material* material) { m_floor = material; }
    void SetBorders(Material* material) { m_borders = material; }
    void SetObstacles(Material* material) { m_obstacles = material; }
    void SetObstaclesSplat(Material* material) { m_obtaclesSplat = material; }
    void SetSpritesUI(Material* material) { m_spritesUI = material; }
    /// The death blocks' material and their warning colour, the same under every theme.
    void SetDeathBlocks(Material* material, Color color) {
        m_deathBlocks = material;
        m_deathBlocksColor = color;
    }

    /// Supplies the obstacle and splat colours, whichever theme is drawn; its other colours are unused.
    Theme tempReplacement;

    // --- drawing a theme
    /// Draws a theme uniformly (the last one may come again) and applies it.
    /// Called before each new level is built; a retry keeps the theme.
    void ApplyRandomScheme();
    /// Writes `theme` into the materials, with the obstacle colours of tempReplacement.
    void Apply(const Theme& theme);

    // --- reading
    const std::vector<Theme>& Themes() const { return m_themes; }
    /// The theme applied last, or nullptr before the first.
    const Theme* CurrentTheme() const { return m_hasCurrentTheme ? &m_currentTheme : nullptr; }

private:
    std::vector<Theme> m_themes;
    Material* m_background = nullptr;
    Material* m_floor = nullptr;
    Material* m_borders = nullptr;
    Material* m_obstacles = nullptr;
    Material* m_obtaclesSplat = nullptr;
    Material* m_spritesUI = nullptr;
    Material* m_deathBlocks = nullptr;
    Color m_deathBlocksColor{1, 1, 1, 1};
    Random* m_random;
    // Property ids, resolved once.
    int m_topColor;
    int m_bottomColor;
    int m_color;
    Theme m_currentTheme;
    bool m_hasCurrentTheme = false;
};
