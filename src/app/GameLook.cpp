// GameLook: materials and drawings made from the designer data.
#include "app/GameLook.h"

#include "app/assets/GameAssets.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/ui/GeneratedSprites.h"

namespace {
/// `picture` drawn, or for a run that draws nothing a blank one of its size
/// (what the materials and renderers read of a texture headless).
template <class Draw>
Texture Picture(GeneratedSprites::Pixels pixels, int size, const char* name, Draw picture) {
    if (pixels == GeneratedSprites::Pixels::Blank) return Texture(size, size, TextureFormat::RGBA8, name);
    return picture(size);
}
}  // namespace

GameLook::GameLook(const GameAssets& assets, InterfaceAtlas* interfaceAtlas, GeneratedSprites::Pixels pixels)
    : m_sprites(std::make_unique<GeneratedSprites>(interfaceAtlas, pixels)),
      m_floorTile(Picture(pixels, 128, "FloorTile", [](int size) { return procedural::FloorTile(size); })),
      m_warningStripes(
          Picture(pixels, 64, "WarningStripes", [](int size) { return procedural::WarningStripes(size); })),
      // Wider bands this close in shade do not flicker when the ball races past them.
      m_calmWarningStripes(Picture(pixels, 64, "WarningStripes", [&assets](int size) {
          return procedural::WarningStripes(size, assets.look.reducedMotion.calmStripePairs,
                                            assets.look.reducedMotion.calmStripeShade);
      })) {
    const Tuning& tuning = assets.tuning;
    const Look& look = assets.look;
    // The first theme until the theme manager picks one; death blocks keep
    // their own warning colour in every theme.
    const Tuning::Theme& theme =
        tuning.themeManager.themes.empty() ? tuning.themeManager.tempReplacement : tuning.themeManager.themes[0];
    background.SetColor("_TopColor", theme.BackgroundTopColor);
    background.SetColor("_BottomColor", theme.BackgroundBottomColor);
    neutralBlock.SetMainColor(theme.ObstaclesColor);
    deathBlock.SetMainColor(tuning.themeManager.deathBlocksColor);
    deathBlock.SetMainTexture(&m_warningStripes);
    border.SetMainColor(theme.BordersColor);
    floor.SetMainColor(theme.FloorColor);
    floor.SetMainTexture(&m_floorTile);
    finishArch.SetMainColor(look.level.finishArchColor);
    unlockedStrip.SetMainColor(look.checkpoint.unlockedStripColor);
    lockedStrip.SetMainColor(look.checkpoint.lockedStripColor);
    yellowLights.SetMainColor(look.checkpoint.yellowLightsColor);
    greenLights.SetMainColor(look.checkpoint.greenLightsColor);
    barrier.SetMainColor(look.checkpoint.barrierColor);
    ball.SetMainColor(look.ball.color);
    neutralSplat.SetMainColor(theme.ObstaclesSplatColor);
    deathSplat.SetMainColor(tuning.themeManager.deathBlocksColor);
    ballSplat.SetMainColor(look.ball.color);
    interfaceTint.SetMainColor(theme.UI);

    LevelLook::Materials& m = m_level.materials;
    m.neutralBlock = &neutralBlock;
    m.deathBlock = &deathBlock;
    m.border = &border;
    m.floor = &floor;
    m.finishArch = &finishArch;
    m.unlockedStrip = &unlockedStrip;
    m.lockedStrip = &lockedStrip;
    m.yellowLights = &yellowLights;
    m.greenLights = &greenLights;
    m.barrier = &barrier;

    // Splats take their colour from their shared material, which the themes recolour.
    auto block = [&](LevelLook::BlockLook& out, const Look::Block& in, float yPos, Material& splat, int variant) {
        out.yPos = yPos;
        out.splatHeight = in.splatHeight;
        out.splatSize = in.splatSize;
        out.splat = &m_sprites->Splat(variant);
        out.splatColor = Colors::White;
        out.splatMaterial = &splat;
        out.debris = in.debris;
    };
    block(m_level.neutralBlock, look.neutralBlock, tuning.neutralBlockRenderer.yPos, neutralSplat, 0);
    block(m_level.deathBlock, look.deathBlock, tuning.deathBlockRenderer.yPos, deathSplat, 1);
    m_level.checkpoint.colliderThickness = look.checkpoint.colliderThickness;
    m_level.checkpoint.stripHeight = look.checkpoint.stripHeight;
    m_level.checkpoint.lightSize = look.checkpoint.lightSize;
    m_level.checkpoint.lightHeight = look.checkpoint.lightHeight;
    m_level.barrier = tuning.barrierController;
    m_level.lifter = tuning.lifter;
    m_level.steam = look.checkpoint.steam;
    m_level.floorZTiling = tuning.floorRenderer.zTiling;
    m_level.archThickness = look.level.archThickness;
}

GameLook::~GameLook() = default;
