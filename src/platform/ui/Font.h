// Font: a TrueType face rasterised once into a distance-field atlas, so its
// text is sharp at every size; with the metrics to lay text out. The atlas
// comes with the game where it was made at build time (the web build ships
// it), else from the disk cache, keyed by the font file, so only a first run
// rasterises it (see DiskCache.h). A shipped atlas holds the pixels of the
// printable ASCII glyphs only (the interface's texts are ASCII; the others
// would double what a phone downloads): every other glyph has its place in
// it and is drawn there the first time it is asked for.
#pragma once

#include <array>
#include <bitset>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

class InterfaceAtlas;

class Font {
public:
    /// One glyph of the atlas, in atlas pixels at the base size.
    struct Glyph {
        bool present = false;
        float advance = 0.0f;  // pen advance
        float offsetX = 0.0f;  // left of the bitmap from the pen
        float offsetY = 0.0f;  // top of the bitmap above the baseline
        float width = 0.0f, height = 0.0f;
        glm::vec4 uv{0.0f};  // u0, v0 (bottom), u1, v1 (top)
    };

    /// Codepoints in the atlas: printable ASCII and Latin-1.
    static constexpr int FIRST = 32;
    static constexpr int LAST = 255;
    /// Size in pixels the atlas is rasterised at, and its distance spread.
    static constexpr float BASE_SIZE = 48.0f;
    static constexpr int SPREAD = 6;
    /// The last codepoint whose pixels a shipped atlas holds.
    static constexpr int SHIPPED_LAST = 126;

    /// Where a font's atlas came from.
    enum class AtlasSource { Shipped, Kept, Rasterised };

    /// Reads a TrueType file and takes or makes its atlas; nullptr with what
    /// is wrong in `error` (naming the file) when it is missing or not a font.
    /// With `shared`, the glyphs go into that atlas (while it has room). A
    /// shipped atlas that is refused (damaged, or made from another font) is
    /// named in `warning`, and the atlas rasterised in its place.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error,
                                      InterfaceAtlas* shared = nullptr, std::string* warning = nullptr);
    /// Rasterises the atlas of a TrueType file and writes it as the shipped
    /// entry into `folder` (at build time); false with what is wrong in `error`.
    static bool WriteShippedAtlas(const std::filesystem::path& file, const std::filesystem::path& folder,
                                  std::string& error);

    const std::string& Name() const { return m_name; }
    AtlasSource Source() const { return m_source; }
    /// The distance-field atlas (single channel: 0.5 at the glyph edges).
    const Texture& Atlas() const { return m_shared ? *m_shared : m_atlas; }
    /// The glyph of a codepoint; '?' for one the atlas lacks. One that a
    /// shipped atlas left out is drawn into its place first (once).
    const Glyph& GetGlyph(int codepoint) const;
    /// Extra advance between two codepoints, base-size pixels (usually <= 0).
    float Kerning(int first, int second) const;

    // Vertical metrics at the base size, pixels.
    float Ascent() const { return m_ascent; }
    float Descent() const { return m_descent; }  // negative: below the baseline
    float LineGap() const { return m_lineGap; }
    float LineHeight() const { return m_ascent - m_descent + m_lineGap; }

    /// Width of one line of text at `size` pixels (no line breaks inside).
    float MeasureLine(std::string_view text, float size) const;

    ~Font();

private:
    Font() = default;
    /// The file's face and metrics, no atlas yet; nullptr with `error` set.
    static std::unique_ptr<Font> ReadFace(const std::filesystem::path& file, std::string& error);
    /// Draws every glyph's distance field and packs them into the own atlas.
    void Rasterise();
    /// The atlas and glyph table from the cache's bytes; false when they do not fit.
    bool ReadCachedAtlas(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> CachedAtlas() const;
    /// The shipped form: the glyphs left out, then the cached atlas without their pixels.
    bool ReadShippedAtlas(std::vector<std::uint8_t> bytes);
    std::vector<std::uint8_t> ShippedAtlas();
    /// Draws a glyph left out of a shipped atlas into its place in the atlas texture.
    void DrawLeftOut(int codepoint) const;
    /// Moves the glyphs into `atlas` and lets the own texture go; false (and
    /// nothing moved) when it has no room.
    bool MoveInto(InterfaceAtlas& atlas);
    struct Face;
    std::unique_ptr<Face> m_face;
    std::string m_name;
    AtlasSource m_source = AtlasSource::Rasterised;
    // Both atlases are written later by DrawLeftOut, which GetGlyph calls.
    mutable Texture m_atlas;             // the own atlas, empty once moved into a shared one
    Texture* m_shared = nullptr;         // the shared atlas holding the glyphs, or nullptr
    std::array<Glyph, LAST - FIRST + 1> m_glyphs{};
    mutable std::bitset<LAST - FIRST + 1> m_leftOut;  // glyphs placed but not yet drawn
    float m_ascent = 0.0f, m_descent = 0.0f, m_lineGap = 0.0f;
};

/// Reads one UTF-8 codepoint at `i` and moves past it; malformed bytes read as '?'.
int NextCodepoint(std::string_view text, std::size_t& i);
