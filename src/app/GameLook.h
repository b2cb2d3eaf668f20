// GameLook: the materials, textures, meshes and sprites the game draws with,
// made once from the designer data and kept for the game's life. Themes
// recolour these shared materials, so a change shows on every drawing.
#pragma once

#include <memory>

#include "app/LevelAssembly.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/ui/GeneratedSprites.h"

struct GameAssets;
class InterfaceAtlas;

class GameLook {
public:
    /// Draws the sprites and textures (tens of milliseconds), or with
    /// InPieces leaves them to DrawNext. With `interfaceAtlas` (the fonts'
    /// shared one; it must outlive the look) the icons join the text's atlas
    /// once drawn, so the interface draws in one call. With Blank pixels (a
    /// run that draws nothing) the sprites and textures get only their sizes
    /// and the ball's sphere no vertices.
    explicit GameLook(const GameAssets& assets, InterfaceAtlas* interfaceAtlas = nullptr,
                      GeneratedSprites::Pixels pixels = GeneratedSprites::Pixels::Drawn,
                      GeneratedSprites::Drawing drawing = GeneratedSprites::Drawing::AtOnce);
    ~GameLook();
    GameLook(const GameLook&) = delete;
    GameLook& operator=(const GameLook&) = delete;

    /// Draws the next sprite or texture not yet drawn (a few milliseconds);
    /// true once all are drawn. Draw them all before the look is drawn with.
    bool DrawNext();
    bool Finished() const { return m_sprites->Finished() && m_picturesDrawn == m_picturesToDraw; }

    /// The level's drawings as LevelAssembly takes them.
    const LevelLook& Level() const { return m_level; }
    const GeneratedSprites& Sprites() const { return *m_sprites; }

    Material background{Shading::Gradient, "Background"};
    Material neutralBlock{Shading::Lit, "NeutralBlock"};
    Material deathBlock{Shading::Lit, "DeathBlock"};
    Material border{Shading::Lit, "Border"};
    Material floor{Shading::Lit, "Floor"};
    Material finishArch{Shading::Lit, "FinishArch"};
    Material unlockedStrip{Shading::Unlit, "UnlockedStrip"};
    Material lockedStrip{Shading::Unlit, "LockedStrip"};
    Material yellowLights{Shading::Unlit, "YellowLights"};
    Material greenLights{Shading::Unlit, "GreenLights"};
    Material barrier{Shading::Lit, "Barrier"};
    Material ball{Shading::Lit, "Ball"};
    Material neutralSplat{Shading::Sprite, "NeutralSplat"};  // the theme's obstacle-splat colour
    Material deathSplat{Shading::Sprite, "DeathSplat"};
    Material ballSplat{Shading::Sprite, "BallSplat"};
    Material interfaceTint{Shading::Sprite, "InterfaceTint"};  // the theme's interface colour

    Mesh sphere;  // the ball's; without vertices with Blank pixels, where nothing is drawn

    /// The death blocks' stripes, and the soft ones shown with reduced motion.
    const Texture& WarningStripes() const { return m_warningStripes; }
    const Texture& CalmWarningStripes() const { return m_calmWarningStripes; }

private:
    std::unique_ptr<GeneratedSprites> m_sprites;
    Texture m_floorTile;
    Texture m_warningStripes;
    Texture m_calmWarningStripes;
    LevelLook m_level;
    int m_calmStripePairs;
    float m_calmStripeShade;
    int m_picturesToDraw;  // the three textures above, or none when blank
    int m_picturesDrawn = 0;
};
