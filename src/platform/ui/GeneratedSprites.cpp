// GeneratedSprites: the shape recipes. Shapes are laid out in a box from -1
// to 1, y up.
#include "platform/ui/GeneratedSprites.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "platform/core/DiskCache.h"
#include "platform/ui/InterfaceAtlas.h"
#include "platform/render/DistanceField.h"

namespace {
constexpr float SPREAD = 8.0f;  // distance-field pixels either side of an edge

using glm::vec2;

float Speaker(vec2 p) {
    const float body = sdf::Box(p, {-0.55f, 0.0f}, {0.16f, 0.2f}, 0.04f);
    const float cone = sdf::Polygon(p, {{-0.45f, 0.2f}, {-0.12f, 0.52f}, {-0.12f, -0.52f}, {-0.45f, -0.2f}});
    return sdf::SmoothUnion(body, cone, 0.03f);
}

float SoundOn(vec2 p) {
    const float waves = sdf::Union(sdf::Arc(p, {-0.12f, 0.0f}, 0.38f, 0.065f, -50.0f, 50.0f),
                                   sdf::Arc(p, {-0.12f, 0.0f}, 0.68f, 0.065f, -50.0f, 50.0f));
    return sdf::Union(Speaker(p), waves);
}

float SoundOff(vec2 p) {
    const float cross = sdf::Union(sdf::Segment(p, {0.2f, -0.24f}, {0.68f, 0.24f}, 0.07f),
                                   sdf::Segment(p, {0.2f, 0.24f}, {0.68f, -0.24f}, 0.07f));
    return sdf::Union(Speaker(p), cross);
}

float Phone(vec2 p) {
    const float body = sdf::Outline(sdf::Box(p, {0.0f, 0.0f}, {0.3f, 0.56f}, 0.12f), 0.055f);
    const float button = sdf::Circle(p, {0.0f, -0.4f}, 0.06f);
    return sdf::Union(body, button);
}

float VibrationOn(vec2 p) {
    const float left = sdf::Polyline(
        p, {{-0.5f, 0.32f}, {-0.62f, 0.16f}, {-0.5f, 0.0f}, {-0.62f, -0.16f}, {-0.5f, -0.32f}}, 0.05f);
    const float right = sdf::Polyline(
        p, {{0.5f, 0.32f}, {0.62f, 0.16f}, {0.5f, 0.0f}, {0.62f, -0.16f}, {0.5f, -0.32f}}, 0.05f);
    return sdf::Union(Phone(p), sdf::Union(left, right));
}

float VibrationOff(vec2 p) {
    const vec2 a{-0.62f, -0.62f}, b{0.62f, 0.62f};
    // The slash, with a clear gap around it in the phone.
    return sdf::Union(sdf::Subtract(Phone(p), sdf::Segment(p, a, b, 0.15f)), sdf::Segment(p, a, b, 0.065f));
}

float MotionOn(vec2 p) {
    const float ball = sdf::Circle(p, {0.22f, 0.0f}, 0.34f);
    float lines = sdf::Segment(p, {-0.7f, 0.24f}, {-0.26f, 0.24f}, 0.06f);
    lines = sdf::Union(lines, sdf::Segment(p, {-0.8f, 0.0f}, {-0.22f, 0.0f}, 0.06f));
    lines = sdf::Union(lines, sdf::Segment(p, {-0.7f, -0.24f}, {-0.26f, -0.24f}, 0.06f));
    return sdf::Union(ball, lines);
}

float MotionOff(vec2 p) {
    const vec2 a{-0.62f, -0.62f}, b{0.62f, 0.62f};
    return sdf::Union(sdf::Subtract(MotionOn(p), sdf::Segment(p, a, b, 0.15f)), sdf::Segment(p, a, b, 0.065f));
}

float FeverNormal(vec2 p) {
    // A ball with a highlight cut out of it.
    return sdf::Subtract(sdf::Circle(p, {0.0f, 0.0f}, 0.62f), sdf::Circle(p, {-0.22f, 0.24f}, 0.13f));
}

float FeverSmoke(vec2 p) {
    float d = sdf::Box(p, {0.0f, -0.28f}, {0.62f, 0.17f}, 0.17f);
    d = sdf::SmoothUnion(d, sdf::Circle(p, {-0.34f, -0.08f}, 0.27f), 0.08f);
    d = sdf::SmoothUnion(d, sdf::Circle(p, {0.06f, 0.12f}, 0.38f), 0.08f);
    d = sdf::SmoothUnion(d, sdf::Circle(p, {0.42f, -0.08f}, 0.24f), 0.08f);
    return d;
}

float Flame(vec2 p, vec2 base, float size) {
    const vec2 q = (p - base) / size;
    const float bulb = sdf::Circle(q, {0.0f, 0.0f}, 0.5f);
    const float tip = sdf::Polygon(q, {{-0.46f, 0.1f}, {0.05f, 1.35f}, {0.46f, 0.1f}});
    return sdf::SmoothUnion(bulb, tip, 0.25f) * size;
}

float FeverFire(vec2 p) {
    const float outer =
        sdf::SmoothUnion(Flame(p, {0.0f, -0.32f}, 0.8f), Flame(p, {0.33f, -0.3f}, 0.42f), 0.08f);
    const float inner = Flame(p, {0.0f, -0.42f}, 0.36f);
    return sdf::Subtract(outer, inner);
}

float RoundedRect(vec2 p) {
    return sdf::Box(p, {0.0f, 0.0f}, {0.92f, 0.92f}, 0.5f);
}

// A deterministic generator, so every run draws the same splats.
struct Lcg {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

struct SplatRecipe {
    float phase1, phase2, wobble1, wobble2;
    struct Drop {
        vec2 at;
        float radius;
    };
    Drop drops[9];
    vec2 streaks[5];
};

SplatRecipe MakeSplat(std::uint32_t seed) {
    Lcg r{seed * 2654435761u + 12345u};
    SplatRecipe s{};
    s.phase1 = r.Range(0.0f, 6.28f);
    s.phase2 = r.Range(0.0f, 6.28f);
    s.wobble1 = r.Range(0.05f, 0.09f);
    s.wobble2 = r.Range(0.03f, 0.05f);
    for (auto& d : s.drops) {
        const float a = r.Range(0.0f, 6.28f), dist = r.Range(0.58f, 0.86f);
        d = {dist * vec2(std::cos(a), std::sin(a)), r.Range(0.035f, 0.1f)};
    }
    for (auto& st : s.streaks) {
        const float a = r.Range(0.0f, 6.28f), len = r.Range(0.55f, 0.8f);
        st = len * vec2(std::cos(a), std::sin(a));
    }
    return s;
}

float SplatShape(vec2 p, const SplatRecipe& s) {
    const float angle = std::atan2(p.y, p.x);
    const float radius =
        0.4f + s.wobble1 * std::sin(5.0f * angle + s.phase1) + s.wobble2 * std::sin(9.0f * angle + s.phase2);
    float d = (glm::length(p) - radius) * 0.8f;  // the wobble stretches distances: keep them conservative
    for (const vec2& st : s.streaks) d = sdf::SmoothUnion(d, sdf::Segment(p, st * 0.3f, st, 0.035f), 0.06f);
    for (const auto& drop : s.drops) d = sdf::SmoothUnion(d, sdf::Circle(p, drop.at, drop.radius), 0.05f);
    return d;
}
}  // namespace

// The atlas: a grid of ICON_SIZE cells with a gutter, so filtering never
// reaches into a neighbour.
constexpr int GUTTER = 4;
constexpr int COLUMNS = 4;
constexpr int CELL = GeneratedSprites::ICON_SIZE + GUTTER;

namespace {
constexpr int ROUNDED_RECT_SIZE = 64;  // texture pixels: small, and 9-sliced

/// A cached sheet is taken only when its cell `index` is exactly the rounded
/// rectangle drawn afresh: an entry of the right size and hash may still hold
/// anything. That cell is checked because it is the cheapest to draw.
bool HoldsTheRoundedRect(const std::vector<std::uint8_t>& sheet, int index) {
    const Texture cell = RasterizeDistanceField(RoundedRect, {-1.0f, -1.0f}, {1.0f, 1.0f}, ROUNDED_RECT_SIZE,
                                                ROUNDED_RECT_SIZE, SPREAD, "RoundedRect");
    const int width = COLUMNS * CELL;
    const int x0 = (index % COLUMNS) * CELL + GUTTER / 2, y0 = (index / COLUMNS) * CELL + GUTTER / 2;
    for (int y = 0; y < cell.Height(); ++y)
        for (int x = 0; x < cell.Width(); ++x)
            if (sheet[static_cast<std::size_t>(y0 + y) * width + x0 + x] !=
                cell.Pixels()[static_cast<std::size_t>(y) * cell.Width() + x])
                return false;
    return true;
}

// The sheet's cells, in order: one per icon (in their order), then the splats.
struct IconRecipe {
    Icon icon;
    const char* name;
    float (*shape)(vec2);
    int size;  // texture pixels, square
};

float WholeCircle(vec2 p) {
    return sdf::Circle(p, {0.0f, 0.0f}, 0.92f);
}

constexpr IconRecipe ICON_CELLS[] = {
    {Icon::SoundOn, "SoundOn", SoundOn, GeneratedSprites::ICON_SIZE},
    {Icon::SoundOff, "SoundOff", SoundOff, GeneratedSprites::ICON_SIZE},
    {Icon::VibrationOn, "VibrationOn", VibrationOn, GeneratedSprites::ICON_SIZE},
    {Icon::VibrationOff, "VibrationOff", VibrationOff, GeneratedSprites::ICON_SIZE},
    {Icon::MotionOn, "MotionOn", MotionOn, GeneratedSprites::ICON_SIZE},
    {Icon::MotionOff, "MotionOff", MotionOff, GeneratedSprites::ICON_SIZE},
    {Icon::FeverNormal, "FeverNormal", FeverNormal, GeneratedSprites::ICON_SIZE},
    {Icon::FeverSmoke, "FeverSmoke", FeverSmoke, GeneratedSprites::ICON_SIZE},
    {Icon::FeverFire, "FeverFire", FeverFire, GeneratedSprites::ICON_SIZE},
    {Icon::Circle, "Circle", WholeCircle, GeneratedSprites::ICON_SIZE},
    // Small and 9-sliced: its corners keep their size, the middle stretches.
    {Icon::RoundedRect, "RoundedRect", RoundedRect, ROUNDED_RECT_SIZE},
};
constexpr int ICON_CELL_COUNT = static_cast<int>(std::size(ICON_CELLS));
constexpr int CELL_COUNT = ICON_CELL_COUNT + GeneratedSprites::SPLAT_VARIANTS;
constexpr bool InIconOrder() {
    for (int i = 0; i < ICON_CELL_COUNT; ++i)
        if (static_cast<int>(ICON_CELLS[i].icon) != i) return false;
    return true;
}
static_assert(ICON_CELL_COUNT == static_cast<int>(Icon::Count) && InIconOrder(), "cell i holds icon i");
static_assert(CELL_COUNT <= COLUMNS * 4, "the sheet holds every cell");

// Rows of a cell drawn per call: an icon in four pieces of a few milliseconds.
// A band's box is the cell's box cut at a whole number of pixels: a power of
// two of them, so every pixel's centre is the very value the whole cell gives.
constexpr int BAND_ROWS = 32;

int CellSize(int index) {
    return index < ICON_CELL_COUNT ? ICON_CELLS[index].size : GeneratedSprites::ICON_SIZE;
}

/// Rows `row` .. `row` + BAND_ROWS (or to the end) of cell `index`, drawn.
Texture DrawBand(int index, int row) {
    const int size = CellSize(index), rows = std::min(BAND_ROWS, size - row);
    const float unitsPerPixel = 2.0f / static_cast<float>(size);
    const vec2 lo{-1.0f, -1.0f + unitsPerPixel * static_cast<float>(row)};
    const vec2 hi{1.0f, lo.y + unitsPerPixel * static_cast<float>(rows)};
    if (index < ICON_CELL_COUNT) {
        const IconRecipe& c = ICON_CELLS[index];
        return RasterizeDistanceField(c.shape, lo, hi, size, rows, SPREAD, c.name);
    }
    const SplatRecipe recipe = MakeSplat(static_cast<std::uint32_t>(index - ICON_CELL_COUNT + 1));
    return RasterizeDistanceField([&recipe](vec2 p) { return SplatShape(p, recipe); }, lo, hi, size, rows, SPREAD,
                                  "Splat");
}
}  // namespace

Sprite& GeneratedSprites::Add(int size, const char* name) {
    const int index = m_nextCell++;
    const int x0 = (index % COLUMNS) * CELL + GUTTER / 2, y0 = (index / COLUMNS) * CELL + GUTTER / 2;
    m_sprites.push_back(std::make_unique<Sprite>(&m_atlas, name));
    Sprite& sprite = *m_sprites.back();
    sprite.SetRect({static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(size), static_cast<float>(size)});
    sprite.SetDistanceField(true, SPREAD);
    return sprite;
}

void GeneratedSprites::CopyIn(const Texture& band, int index, int row) {
    const int x0 = (index % COLUMNS) * CELL + GUTTER / 2, y0 = (index / COLUMNS) * CELL + GUTTER / 2 + row;
    std::vector<std::uint8_t>& atlas = m_atlas.MutablePixels();
    for (int y = 0; y < band.Height(); ++y)
        for (int x = 0; x < band.Width(); ++x)
            atlas[static_cast<std::size_t>(y0 + y) * m_atlas.Width() + x0 + x] =
                band.Pixels()[static_cast<std::size_t>(y) * band.Width() + x];
}

GeneratedSprites::GeneratedSprites(InterfaceAtlas* shared, Pixels pixels, Drawing drawing)
    : m_atlas(COLUMNS * CELL, 4 * CELL, TextureFormat::R8, "GeneratedSprites"), m_sharedAtlas(shared) {
    // Every sprite's place and size first: they are the same drawn, cached or blank.
    for (const IconRecipe& c : ICON_CELLS) m_icons[static_cast<std::size_t>(c.icon)] = &Add(c.size, c.name);
    const float border = ROUNDED_RECT_SIZE * 0.5f - 2.0f;
    m_icons[static_cast<std::size_t>(Icon::RoundedRect)]->SetBorder({border, border, border, border});
    for (int i = 0; i < SPLAT_VARIANTS; ++i) {
        Sprite& s = Add(ICON_SIZE, "Splat");
        s.SetPixelsPerUnit(static_cast<float>(ICON_SIZE));
        m_splats[static_cast<std::size_t>(i)] = &s;
    }
    assert(m_nextCell == CELL_COUNT);

    // A blank sheet stays untouched (see Texture): a run that draws nothing has nothing to draw.
    if (pixels == Pixels::Blank) {
        Finish();
        return;
    }
    // The shapes are this program's own: a sheet it drew before is taken from the disk cache.
    m_cacheKey = disk_cache::Hash("generated-sprites v1", disk_cache::ProgramStamp());
    const auto cached = disk_cache::Read("sprites", m_cacheKey);
    if (cached && cached->size() == m_atlas.Pixels().size() &&
        HoldsTheRoundedRect(*cached, static_cast<int>(Icon::RoundedRect))) {
        std::copy(cached->begin(), cached->end(), m_atlas.MutablePixels().begin());
        Finish();
        return;
    }
    m_toDraw = CELL_COUNT;
    if (drawing == Drawing::AtOnce)
        while (!DrawNext()) {
        }
}

bool GeneratedSprites::DrawNext() {
    if (m_finished) return true;
    if (m_drawnCells < m_toDraw) {
        const Texture band = DrawBand(m_drawnCells, m_drawnRows);
        CopyIn(band, m_drawnCells, m_drawnRows);
        m_drawnRows += band.Height();
        if (m_drawnRows == CellSize(m_drawnCells)) {
            ++m_drawnCells;
            m_drawnRows = 0;
        }
    }
    if (m_drawnCells < m_toDraw) return false;
    disk_cache::Write("sprites", m_cacheKey, m_atlas.Pixels());
    Finish();
    return true;
}

void GeneratedSprites::Finish() {
    m_finished = true;
    m_atlas.SetFilter(TextureFilter::Linear);
    m_atlas.MarkChanged();
    if (m_sharedAtlas) MoveInto(*m_sharedAtlas);
}

void GeneratedSprites::MoveInto(InterfaceAtlas& atlas) {
    const InterfaceAtlas::Region region = atlas.Place(m_atlas);
    if (!region.Valid()) return;  // no room: the own sheet stays
    Texture& target = atlas.GetTexture();
    for (auto& sprite : m_sprites) {
        const glm::vec4 r = sprite->Rect();
        sprite->SetTexture(&target);
        sprite->SetRect({r.x + static_cast<float>(region.x), r.y + static_cast<float>(region.y), r.z, r.w});
    }
    m_shared = &target;
    m_atlas = Texture();
}

const Sprite& GeneratedSprites::Splat(int variant) const {
    const int n = SPLAT_VARIANTS;
    return *m_splats[static_cast<std::size_t>(((variant % n) + n) % n)];
}
