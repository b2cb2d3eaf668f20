// GeneratedSprites: the interface icons, button shapes and splat decals,
// drawn in code as distance fields so they are sharp at any window size.
// White shapes: an Image's or SpriteRenderer's colour gives their colour.
// All of them share one atlas texture, so any mix of them draws in one call.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

enum class Icon {
    SoundOn,
    SoundOff,
    VibrationOn,
    VibrationOff,
    MotionOn,   // a ball with speed lines: full motion
    MotionOff,  // the same, slashed: reduced motion
    FeverNormal,  // the plain ball
    FeverSmoke,   // a cloud
    FeverFire,    // a flame
    Circle,
    RoundedRect,  // 9-sliced: buttons, panels, bars
    Count
};

class InterfaceAtlas;

class GeneratedSprites {
public:
    static constexpr int ICON_SIZE = 128;  // texture pixels
    static constexpr int SPLAT_VARIANTS = 4;

    /// Drawn: every sprite's pixels (a few milliseconds). Blank: only their
    /// places and sizes, on a blank sheet, for a run that draws nothing.
    enum class Pixels { Drawn, Blank };

    /// AtOnce: every sprite drawn by the constructor. InPieces: the sprites
    /// have their places and sizes, and DrawNext draws them one at a time
    /// (a start-up that must not hold the page long); the pixels are the same.
    enum class Drawing { AtOnce, InPieces };

    /// Makes every sprite; keep one for the game's life. With `shared` (which
    /// must outlive this), the sprites are cut from that atlas, so they draw
    /// together with the text sharing it (once every one is drawn).
    explicit GeneratedSprites(InterfaceAtlas* shared = nullptr, Pixels pixels = Pixels::Drawn,
                              Drawing drawing = Drawing::AtOnce);

    /// Draws the next piece of a sprite (a few milliseconds); after the
    /// last, keeps the sheet in the disk cache and moves it into the shared
    /// atlas. True once every sprite is drawn (at once when there is nothing
    /// to draw: blank, or taken from the cache).
    bool DrawNext();
    bool Finished() const { return m_finished; }

    const Sprite& Get(Icon icon) const { return *m_icons[static_cast<std::size_t>(icon)]; }
    /// Splat decal `variant` (taken modulo the number of variants), 1 world unit across.
    const Sprite& Splat(int variant) const;

    /// The atlas every sprite is cut from.
    const Texture& Atlas() const { return m_shared ? *m_shared : m_atlas; }

private:
    /// The next cell's sprite, `size` pixels square; its pixels come later.
    Sprite& Add(int size, const char* name);
    /// Copies `band`'s pixels into the sheet at cell `index`, from its row `row`.
    void CopyIn(const Texture& band, int index, int row);
    /// The sheet into the cache, then into the shared atlas.
    void Finish();
    /// Copies the sheet into `atlas` and cuts every sprite from there.
    void MoveInto(InterfaceAtlas& atlas);

    Texture m_atlas;                    // own sheet, empty once moved into the shared atlas
    const Texture* m_shared = nullptr;  // the shared atlas, or nullptr
    InterfaceAtlas* m_sharedAtlas;      // where the finished sheet goes, or nullptr
    std::uint64_t m_cacheKey = 0;
    int m_nextCell = 0;
    int m_drawnCells = 0;  // cells drawn so far, in order
    int m_drawnRows = 0;   // rows of the next cell drawn so far
    int m_toDraw = 0;      // cells to draw: all of them, or none when blank or cached
    bool m_finished = false;
    std::vector<std::unique_ptr<Sprite>> m_sprites;
    std::array<Sprite*, static_cast<std::size_t>(Icon::Count)> m_icons{};
    std::array<Sprite*, SPLAT_VARIANTS> m_splats{};
};
