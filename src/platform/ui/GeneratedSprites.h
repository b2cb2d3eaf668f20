// GeneratedSprites: the interface icons, button shapes and splat decals,
// drawn in code as distance fields so they are sharp at any window size.
// White shapes: an Image's or SpriteRenderer's colour gives their colour.
// All of them share one atlas texture, so any mix of them draws in one call.
#pragma once

#include <array>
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

    /// Makes every sprite; keep one for the game's life. With `shared` (which
    /// must outlive this), the sprites are cut from that atlas, so they draw
    /// together with the text sharing it.
    explicit GeneratedSprites(InterfaceAtlas* shared = nullptr, Pixels pixels = Pixels::Drawn);

    const Sprite& Get(Icon icon) const { return *m_icons[static_cast<std::size_t>(icon)]; }
    /// Splat decal `variant` (taken modulo the number of variants), 1 world unit across.
    const Sprite& Splat(int variant) const;

    /// The atlas every sprite is cut from.
    const Texture& Atlas() const { return m_shared ? *m_shared : m_atlas; }

private:
    /// The next cell, `size` pixels square, with `cell`'s pixels (none when it is empty).
    Sprite& Add(const Texture& cell, int size, const char* name);
    /// Copies the sheet into `atlas` and cuts every sprite from there.
    void MoveInto(InterfaceAtlas& atlas);

    Texture m_atlas;                    // own sheet, empty once moved into the shared atlas
    const Texture* m_shared = nullptr;  // the shared atlas, or nullptr
    int m_nextCell = 0;
    std::vector<std::unique_ptr<Sprite>> m_sprites;
    std::array<Sprite*, static_cast<std::size_t>(Icon::Count)> m_icons{};
    std::array<Sprite*, SPLAT_VARIANTS> m_splats{};
};
