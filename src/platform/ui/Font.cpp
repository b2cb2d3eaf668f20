// Font: stb_truetype rasterising into a shelf-packed distance-field atlas.
#include "platform/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/core/DiskCache.h"
#include "platform/core/FileStore.h"
#include "platform/ui/InterfaceAtlas.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;  // font units to base-size pixels
};

int NextCodepoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return '?';
    }
    int cp = c & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return '?';
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

Font::~Font() = default;

namespace {
constexpr std::size_t MAX_FONT_BYTES = 64u << 20;  // the largest font files are a few MB

/// One cache entry per face.
std::string CacheKind(const std::string& fontName) {
    return "font-atlas-" + fontName;
}

std::uint64_t AtlasKey(std::span<const std::uint8_t> fontFile, std::uint64_t seed) {
    char params[96];
    std::snprintf(params, sizeof params, "v1 %d %d %g %d", Font::FIRST, Font::LAST, Font::BASE_SIZE, Font::SPREAD);
    return disk_cache::Hash(fontFile, disk_cache::Hash(params, seed));
}
/// A kept atlas is of this very program; a shipped one of its sources alone.
std::uint64_t KeptAtlasKey(std::span<const std::uint8_t> fontFile) {
    return AtlasKey(fontFile, disk_cache::ProgramStamp());
}
std::uint64_t ShippedAtlasKey(std::span<const std::uint8_t> fontFile) {
    char form[64];
    std::snprintf(form, sizeof form, "shipped font atlas, drawn to %d", Font::SHIPPED_LAST);
    return AtlasKey(fontFile, disk_cache::Hash(form));
}

constexpr unsigned char ON_EDGE = 128;  // the field's value on a glyph's outline

/// A glyph's distance field as the atlas holds it, rows top to bottom, or
/// nullptr for a glyph with no outline; freed with stbtt_FreeSDF.
unsigned char* GlyphField(const stbtt_fontinfo& info, float scale, int index, int& width, int& height, int& xoff,
                          int& yoff) {
    return stbtt_GetGlyphSDF(&info, scale, index, Font::SPREAD, ON_EDGE, static_cast<float>(ON_EDGE) / Font::SPREAD,
                             &width, &height, &xoff, &yoff);
}

/// Where a glyph's pixels are in an atlas texture of `width` x `height`
/// (rows counted from the bottom; `top` is past its top row), read from its
/// table entry; nothing when that is not a whole rectangle inside the texture.
struct GlyphRect {
    int x = 0, top = 0, width = 0, height = 0;
};
std::optional<GlyphRect> RectOf(const Font::Glyph& g, int width, int height) {
    const GlyphRect r{static_cast<int>(std::lround(g.uv.x * static_cast<float>(width))),
                      static_cast<int>(std::lround(g.uv.w * static_cast<float>(height))),
                      static_cast<int>(std::lround(g.width)), static_cast<int>(std::lround(g.height))};
    if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.x + r.width > width || r.top - r.height < 0 || r.top > height)
        return std::nullopt;
    return r;
}

// A shipped atlas goes over a phone's network: first a bit per glyph, set for
// those whose pixels it leaves out (to be drawn at first use), then the kept
// atlas's layout (width, height, glyph table, pixels) with their places blank
// and the pixels stored as their difference from the pixel below (a distance
// field changes slowly, so the differences compress to two thirds of the
// size). A layout that does not fit is left as it is, for the atlas reader to
// refuse.
constexpr std::size_t LEFT_OUT_BYTES = (Font::LAST - Font::FIRST + 1 + 7) / 8;
constexpr std::size_t PIXELS_AT = 2 * sizeof(std::uint32_t) + sizeof(Font::Glyph) * (Font::LAST - Font::FIRST + 1);

std::span<std::uint8_t> AtlasPixels(std::vector<std::uint8_t>& bytes, std::size_t& width) {
    std::uint32_t size[2] = {0, 0};
    if (bytes.size() < PIXELS_AT) return {};
    std::memcpy(size, bytes.data(), sizeof size);
    width = size[0];
    if (bytes.size() - PIXELS_AT != static_cast<std::size_t>(size[0]) * size[1]) return {};
    return std::span(bytes).subspan(PIXELS_AT);
}

void StoreRowDifferences(std::vector<std::uint8_t>& bytes) {
    std::size_t width = 0;
    const std::span<std::uint8_t> pixels = AtlasPixels(bytes, width);
    for (std::size_t i = pixels.size(); i-- > width;) pixels[i] = static_cast<std::uint8_t>(pixels[i] - pixels[i - width]);
}

void UndoRowDifferences(std::vector<std::uint8_t>& bytes) {
    std::size_t width = 0;
    const std::span<std::uint8_t> pixels = AtlasPixels(bytes, width);
    for (std::size_t i = width; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(pixels[i] + pixels[i - width]);
}
}  // namespace

// The cached atlas: width, height, the glyph table, then the pixels.
bool Font::ReadCachedAtlas(std::span<const std::uint8_t> bytes) {
    static_assert(std::is_trivially_copyable_v<Glyph>);
    std::uint32_t size[2];
    if (bytes.size() < sizeof size + sizeof m_glyphs) return false;
    std::memcpy(size, bytes.data(), sizeof size);
    const std::size_t pixels = static_cast<std::size_t>(size[0]) * size[1];
    if (size[0] == 0 || size[1] == 0 || size[0] > 8192 || size[1] > 8192 ||
        bytes.size() != sizeof size + sizeof m_glyphs + pixels)
        return false;
    // Every field is checked before use: the entry may hold anything its hash agrees with.
    const std::uint8_t* table = bytes.data() + sizeof size;
    for (std::size_t i = 0; i < m_glyphs.size(); ++i) {
        const std::uint8_t flag = table[i * sizeof(Glyph) + offsetof(Glyph, present)];
        if (flag > 1) return false;  // not a bool: copying it in would make one that is neither
    }
    std::array<Glyph, LAST - FIRST + 1> glyphs;
    std::memcpy(glyphs.data(), table, sizeof glyphs);
    for (const Glyph& g : glyphs) {
        const float limit = 4.0f * BASE_SIZE;
        auto within = [](float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; };
        if (!within(g.advance, -limit, limit) || !within(g.offsetX, -limit, limit) ||
            !within(g.offsetY, -limit, limit) || !within(g.width, 0.0f, static_cast<float>(size[0])) ||
            !within(g.height, 0.0f, static_cast<float>(size[1])))
            return false;
        for (int k = 0; k < 4; ++k)
            if (!within(g.uv[k], 0.0f, 1.0f)) return false;
    }
    m_glyphs = glyphs;
    m_atlas = Texture(static_cast<int>(size[0]), static_cast<int>(size[1]), TextureFormat::R8, m_name + " atlas");
    std::memcpy(m_atlas.MutablePixels().data(), bytes.data() + sizeof size + sizeof m_glyphs, pixels);
    return true;
}

std::vector<std::uint8_t> Font::CachedAtlas() const {
    const std::uint32_t size[2] = {static_cast<std::uint32_t>(m_atlas.Width()),
                                   static_cast<std::uint32_t>(m_atlas.Height())};
    std::vector<std::uint8_t> bytes(sizeof size + sizeof m_glyphs);
    std::memcpy(bytes.data(), size, sizeof size);
    std::memcpy(bytes.data() + sizeof size, m_glyphs.data(), sizeof m_glyphs);
    const auto& pixels = m_atlas.Pixels();
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

bool Font::MoveInto(InterfaceAtlas& atlas) {
    const InterfaceAtlas::Region region = atlas.Place(m_atlas);
    if (!region.Valid()) return false;
    Texture& target = atlas.GetTexture();
    for (Glyph& g : m_glyphs) {
        if (!g.present) continue;
        const glm::vec2 lo = region.ToTexture({g.uv.x, g.uv.y});
        const glm::vec2 hi = region.ToTexture({g.uv.z, g.uv.w});
        g.uv = {lo.x, lo.y, hi.x, hi.y};
    }
    m_shared = &target;
    m_atlas = Texture();
    return true;
}

std::unique_ptr<Font> Font::ReadFace(const std::filesystem::path& file, std::string& error) {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        error = file.string() + ": font file not found (install fonts-dejavu-core)";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->m_face = std::make_unique<Face>();
    Face& face = *font->m_face;
    try {
        face.data = ReadWholeFile(file, MAX_FONT_BYTES);
    } catch (const std::exception& e) {
        error = file.string() + ": " + e.what();
        return nullptr;
    }
    const int offset = face.data.size() >= 12 ? stbtt_GetFontOffsetForIndex(face.data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&face.info, face.data.data(), offset)) {
        error = file.string() + ": not a TrueType font";
        return nullptr;
    }
    font->m_name = file.stem().string();
    face.scale = stbtt_ScaleForMappingEmToPixels(&face.info, BASE_SIZE);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    font->m_ascent = ascent * face.scale;
    font->m_descent = descent * face.scale;
    font->m_lineGap = gap * face.scale;
    return font;
}

void Font::Rasterise() {
    // Rasterise every glyph, then shelf-pack them into the atlas.
    struct Bitmap {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0, x = 0, y = 0;
    };
    std::array<Bitmap, LAST - FIRST + 1> bitmaps{};
    for (int cp = FIRST; cp <= LAST; ++cp) {
        Glyph& g = m_glyphs[cp - FIRST];
        const int index = stbtt_FindGlyphIndex(&m_face->info, cp);
        if (index == 0 && cp != ' ') continue;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&m_face->info, index, &advance, &bearing);
        g.present = true;
        g.advance = advance * m_face->scale;
        Bitmap& b = bitmaps[cp - FIRST];
        int xoff = 0, yoff = 0;
        b.pixels = GlyphField(m_face->info, m_face->scale, index, b.w, b.h, xoff, yoff);
        g.offsetX = static_cast<float>(xoff);
        g.offsetY = static_cast<float>(-yoff);
        g.width = static_cast<float>(b.w);
        g.height = static_cast<float>(b.h);
    }
    const int atlasWidth = 1024;
    int penX = 1, penY = 1, shelf = 0;
    for (Bitmap& b : bitmaps) {
        if (!b.pixels) continue;
        if (penX + b.w + 1 > atlasWidth) {
            penX = 1;
            penY += shelf + 1;
            shelf = 0;
        }
        b.x = penX;
        b.y = penY;
        penX += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    int atlasHeight = 64;
    while (atlasHeight < penY + shelf + 1) atlasHeight *= 2;
    m_atlas = Texture(atlasWidth, atlasHeight, TextureFormat::R8, m_name + " atlas");
    std::vector<std::uint8_t>& pixels = m_atlas.MutablePixels();
    for (int cp = FIRST; cp <= LAST; ++cp) {
        Bitmap& b = bitmaps[cp - FIRST];
        if (!b.pixels) continue;
        // stb rows run top to bottom; the atlas stores bottom to top, so flip into place.
        for (int row = 0; row < b.h; ++row) {
            const int atlasRow = atlasHeight - 1 - (b.y + row);
            std::copy(b.pixels + row * b.w, b.pixels + (row + 1) * b.w,
                      pixels.begin() + static_cast<std::ptrdiff_t>(atlasRow) * atlasWidth + b.x);
        }
        Glyph& g = m_glyphs[cp - FIRST];
        const float u0 = static_cast<float>(b.x) / atlasWidth;
        const float u1 = static_cast<float>(b.x + b.w) / atlasWidth;
        const float vTop = static_cast<float>(atlasHeight - b.y) / atlasHeight;
        const float vBottom = static_cast<float>(atlasHeight - b.y - b.h) / atlasHeight;
        g.uv = {u0, vBottom, u1, vTop};
        stbtt_FreeSDF(b.pixels, nullptr);
        b.pixels = nullptr;
    }
    m_atlas.SetFilter(TextureFilter::Linear);
    m_atlas.MarkChanged();
    m_source = AtlasSource::Rasterised;
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error, InterfaceAtlas* shared,
                                 std::string* warning) {
    std::unique_ptr<Font> font = ReadFace(file, error);
    if (!font) return nullptr;
    const std::vector<unsigned char>& data = font->m_face->data;
    const auto taken = [&](AtlasSource source) {
        font->m_source = source;
        font->m_atlas.SetFilter(TextureFilter::Linear);
        font->m_atlas.MarkChanged();
        if (shared) font->MoveInto(*shared);
        return std::move(font);
    };
    // Made when the game was built, from this very font file.
    std::string problem;
    if (auto shipped = disk_cache::ReadShipped(CacheKind(font->m_name), ShippedAtlasKey(data), problem)) {
        if (font->ReadShippedAtlas(std::move(*shipped))) return taken(AtlasSource::Shipped);
        problem = disk_cache::ShippedFile(disk_cache::ShippedFolder(), CacheKind(font->m_name)).string() +
                  ": its atlas or glyph table is out of range";
    }
    if (!problem.empty() && warning) *warning = problem + "; the atlas of " + file.string() + " is made at start-up instead";
    // Made by this program before: kept on disk.
    const std::uint64_t key = KeptAtlasKey(data);
    if (auto cached = disk_cache::Read(CacheKind(font->m_name), key); cached && font->ReadCachedAtlas(*cached))
        return taken(AtlasSource::Kept);
    font->Rasterise();
    disk_cache::Write(CacheKind(font->m_name), key, font->CachedAtlas());
    if (shared) font->MoveInto(*shared);
    return font;
}

bool Font::WriteShippedAtlas(const std::filesystem::path& file, const std::filesystem::path& folder,
                             std::string& error) {
    std::unique_ptr<Font> font = ReadFace(file, error);
    if (!font) return false;
    font->Rasterise();
    return disk_cache::WriteEntry(disk_cache::ShippedFile(folder, CacheKind(font->m_name)),
                                  ShippedAtlasKey(font->m_face->data), font->ShippedAtlas(), error);
}

std::vector<std::uint8_t> Font::ShippedAtlas() {
    std::vector<std::uint8_t> bytes(LEFT_OUT_BYTES);
    std::vector<std::uint8_t>& pixels = m_atlas.MutablePixels();
    const int width = m_atlas.Width();
    for (int cp = SHIPPED_LAST + 1; cp <= LAST; ++cp) {
        const Glyph& g = m_glyphs[cp - FIRST];
        const std::optional<GlyphRect> r = g.present ? RectOf(g, width, m_atlas.Height()) : std::nullopt;
        if (!r) continue;  // nothing drawn (a space) or not in the font
        bytes[(cp - FIRST) / 8] |= static_cast<std::uint8_t>(1u << ((cp - FIRST) % 8));
        for (int row = r->top - r->height; row < r->top; ++row)
            std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * width + r->x, r->width, 0);
    }
    std::vector<std::uint8_t> atlas = CachedAtlas();
    StoreRowDifferences(atlas);
    bytes.insert(bytes.end(), atlas.begin(), atlas.end());
    return bytes;
}

bool Font::ReadShippedAtlas(std::vector<std::uint8_t> bytes) {
    if (bytes.size() < LEFT_OUT_BYTES) return false;
    std::bitset<LAST - FIRST + 1> leftOut;
    for (std::size_t i = 0; i < leftOut.size(); ++i) leftOut[i] = (bytes[i / 8] >> (i % 8)) & 1u;
    bytes.erase(bytes.begin(), bytes.begin() + LEFT_OUT_BYTES);
    UndoRowDifferences(bytes);
    if (!ReadCachedAtlas(bytes)) return false;
    // Only a glyph with a place of its own can be drawn there later.
    for (std::size_t i = 0; i < leftOut.size(); ++i)
        if (leftOut[i] && (!m_glyphs[i].present || !RectOf(m_glyphs[i], m_atlas.Width(), m_atlas.Height())))
            return false;
    m_leftOut = leftOut;
    return true;
}

void Font::DrawLeftOut(int codepoint) const {
    m_leftOut.reset(static_cast<std::size_t>(codepoint - FIRST));
    Texture& atlas = m_shared ? *m_shared : m_atlas;
    const std::optional<GlyphRect> r = RectOf(m_glyphs[codepoint - FIRST], atlas.Width(), atlas.Height());
    int width = 0, height = 0, xoff = 0, yoff = 0;
    unsigned char* field =
        GlyphField(m_face->info, m_face->scale, stbtt_FindGlyphIndex(&m_face->info, codepoint), width, height, xoff, yoff);
    if (field && r && width == r->width && height == r->height) {
        // stb's rows run top to bottom; the atlas's bottom to top.
        std::vector<std::uint8_t>& pixels = atlas.MutablePixels();
        for (int row = 0; row < height; ++row)
            std::copy(field + row * width, field + (row + 1) * width,
                      pixels.begin() + static_cast<std::ptrdiff_t>(r->top - 1 - row) * atlas.Width() + r->x);
        atlas.MarkChanged();
    }
    if (field) stbtt_FreeSDF(field, nullptr);
}

const Font::Glyph& Font::GetGlyph(int codepoint) const {
    if (codepoint >= FIRST && codepoint <= LAST && m_glyphs[codepoint - FIRST].present) {
        if (m_leftOut[static_cast<std::size_t>(codepoint - FIRST)]) DrawLeftOut(codepoint);
        return m_glyphs[codepoint - FIRST];
    }
    return m_glyphs['?' - FIRST];
}

float Font::Kerning(int first, int second) const {
    if (!m_face) return 0.0f;
    return stbtt_GetCodepointKernAdvance(&m_face->info, first, second) * m_face->scale;
}

float Font::MeasureLine(std::string_view text, float size) const {
    const float k = size / BASE_SIZE;
    float width = 0.0f;
    int previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const int cp = NextCodepoint(text, i);
        if (previous) width += Kerning(previous, cp) * k;
        width += GetGlyph(cp).advance * k;
        previous = cp;
    }
    return width;
}
