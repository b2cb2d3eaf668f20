// GameLook: materials and drawings made from the designer data.
#include "app/GameLook.h"

#include "app/assets/GameAssets.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/ui/GeneratedSprites.h"

// Turns the designer data into shared materials, textures and sprites, and gathers them into one
// LevelLook for the level's assembly. The constructor sets sizes, colours and pointers at once;
// the slow drawing is cut into pieces that DrawNext works through, sprites first, then textures.
// With AtOnce the constructor runs that loop itself; with InPieces the caller repeats DrawNext
// until it returns true. Materials and m_level point at members of this object, so it must outlive
// whatever draws with them.
GameLook::GameLook(const GameAssets& assets, InterfaceAtlas* interfaceAtlas, GeneratedSprites::Pixels pixels,
                   GeneratedSprites::Drawing drawing)
    : m_sprites(std::make_unique<GeneratedSprites>(interfaceAtlas, pixels, GeneratedSprites::Drawing::InPieces)),
      // Blank pictures of their sizes until drawn (what the materials and renderers read of a texture headless).
      m_floorTile(128, 128, TextureFormat::RGBA8, "FloorTile"),
      m_warningStripes(64, 64, TextureFormat::RGBA8, "WarningStripes"),
      m_calmWarningStripes(64, 64, TextureFormat::RGBA8, "WarningStripes"),
      m_calmStripePairs(assets.look.reducedMotion.calmStripePairs),
      m_calmStripeShade(assets.look.reducedMotion.calmStripeShade),
      m_picturesToDraw(pixels == GeneratedSprites::Pixels::Drawn ? 3 : 0) {
    // The sphere is made here in either drawing mode, as DrawNext does not cover it; with Blank
    // pixels it stays empty.
    if (pixels == GeneratedSprites::Pixels::Drawn) sphere = Mesh::Sphere(20, 32);
    if (drawing == GeneratedSprites::Drawing::AtOnce)
        while (!DrawNext()) {
        }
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
    // The material gets the texture's address, so a blank texture will do here: DrawNext later
    // assigns the drawn picture to the same member.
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
        // The drawing height comes from the tuning and the splat and debris from the look, so the
        // caller passes both.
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

// One piece per call; a call after the end draws nothing and returns true. The calm stripes'
// values are members because the designer data is not kept for later calls.
bool GameLook::DrawNext() {
    // With Blank pixels the last sprite ends the work (0 == 0). Otherwise 0 of 3 textures are
    // done, so it returns false and the next call starts on them.
    if (!m_sprites->Finished()) return m_sprites->DrawNext() && m_picturesDrawn == m_picturesToDraw;
    if (m_picturesDrawn == m_picturesToDraw) return true;
    // The count is read before it goes up, so 0, 1 and 2 pick the pictures; after the third it is
    // 3 and the return below gives true.
    switch (m_picturesDrawn++) {
        case 0: m_floorTile = procedural::FloorTile(m_floorTile.Width()); break;
        case 1: m_warningStripes = procedural::WarningStripes(m_warningStripes.Width()); break;
        default:
            // Wider bands this close in shade do not flicker when the ball races past them.
            m_calmWarningStripes =
                procedural::WarningStripes(m_calmWarningStripes.Width(), m_calmStripePairs, m_calmStripeShade);
            break;
    }
    return m_picturesDrawn == m_picturesToDraw;
}
