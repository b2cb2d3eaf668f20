// AssetForm: each part written and read by one list of its fields (Transfer),
// so the two directions cannot drift apart. Values are stored as the program
// holds them (only this program reads what it wrote): counts as 32 bits,
// booleans as one checked byte, and structs of four-byte numbers only
// (colours, vectors, keyframes, cells, the all-number groups) as their bytes.
#include "app/assets/AssetForm.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace asset_form {
namespace {
// A type stored as its bytes: numbers, and structs of four-byte numbers with no padding.
template <typename T>
constexpr bool PLAIN = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
template <> constexpr bool PLAIN<glm::vec3> = true;
template <> constexpr bool PLAIN<Color> = true;
template <> constexpr bool PLAIN<Keyframe> = true;
template <> constexpr bool PLAIN<Coordinate> = true;
template <> constexpr bool PLAIN<LevelSetting> = true;
template <> constexpr bool PLAIN<SectionDatabase::Range> = true;
template <> constexpr bool PLAIN<ParticleSystem::Burst> = true;
template <> constexpr bool PLAIN<Tuning::Ball> = true;
template <> constexpr bool PLAIN<Tuning::FireState> = true;
template <> constexpr bool PLAIN<Tuning::InputManager> = true;
template <> constexpr bool PLAIN<Tuning::GameController> = true;
template <> constexpr bool PLAIN<Tuning::GravityController> = true;
template <> constexpr bool PLAIN<Tuning::LevelController> = true;
template <> constexpr bool PLAIN<Tuning::Camera> = true;
template <> constexpr bool PLAIN<Tuning::Follow> = true;
template <> constexpr bool PLAIN<Tuning::CameraShakerTest> = true;
template <> constexpr bool PLAIN<Tuning::BlockRenderer> = true;
template <> constexpr bool PLAIN<Tuning::FloorRenderer> = true;
template <> constexpr bool PLAIN<Tuning::Theme> = true;
template <> constexpr bool PLAIN<Tuning::FeedbackManager> = true;
template <> constexpr bool PLAIN<Tuning::AudioManager> = true;
template <> constexpr bool PLAIN<Tuning::FloatingTextManager> = true;
template <> constexpr bool PLAIN<Look::Level> = true;
template <> constexpr bool PLAIN<Look::CameraShake> = true;
template <> constexpr bool PLAIN<Look::ReducedMotion> = true;
template <> constexpr bool PLAIN<Look::Lighting> = true;

/// Every member of a plain struct is four bytes, so its size is a multiple of four and it has no padding.
template <typename T>
constexpr bool CheckedPlain() {
    static_assert(std::is_trivially_copyable_v<T>);
    static_assert(sizeof(T) % 4 == 0 || std::is_arithmetic_v<T>);
    return true;
}

// The structs listed field by field below: a field added to one of them
// changes its size and stops the build here until it is listed (64-bit sizes).
#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
static_assert(sizeof(ParticleSystem::Settings) == 168, "list the new field in Transfer(Settings)");
static_assert(sizeof(Section) == 80, "list the new field in Transfer(Section)");
static_assert(sizeof(SectionDatabase) == 128, "list the new field in Transfer(SectionDatabase)");
static_assert(sizeof(Tuning) == 680, "list the new group or field in Transfer(Tuning)");
static_assert(sizeof(Look) == 2304, "list the new group or field in Transfer(Look)");
#endif

class Writer {
public:
    static constexpr bool READING = false;
    std::vector<std::uint8_t> bytes;

    template <typename T>
    void Bytes(const T* values, std::size_t count) {
        if (count == 0) return;  // an empty vector's data() may be null
        const auto* at = reinterpret_cast<const std::uint8_t*>(values);
        bytes.insert(bytes.end(), at, at + sizeof(T) * count);
    }
    void Count(std::size_t& count) {
        const auto n = static_cast<std::uint32_t>(count);
        Bytes(&n, 1);
    }
    void Bool(bool& value) {
        const std::uint8_t b = value ? 1 : 0;
        Bytes(&b, 1);
    }
};

class Reader {
public:
    static constexpr bool READING = true;
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    template <typename T>
    void Bytes(T* values, std::size_t count) {
        if (count == 0 || !Take(sizeof(T) * count)) return;
        std::memcpy(static_cast<void*>(values), m_bytes.data() + m_at - sizeof(T) * count, sizeof(T) * count);
    }
    /// A count of elements that each take at least `leastBytes`: more than the bytes left could hold is refused
    /// before anything is allocated for them.
    void Count(std::size_t& count, std::size_t leastBytes = 1) {
        std::uint32_t n = 0;
        Bytes(&n, 1);
        if (m_ok && n > (m_bytes.size() - m_at) / leastBytes) Fail("a count runs past its end");
        count = m_ok ? n : 0;
    }
    void Bool(bool& value) {
        std::uint8_t b = 0;
        Bytes(&b, 1);
        if (b > 1) Fail("a switch that is neither on nor off");
        value = b == 1;
    }
    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_at == m_bytes.size(); }
    const std::string& Problem() const { return m_problem; }
    void Fail(const char* problem) {
        if (m_ok) m_problem = problem;
        m_ok = false;
    }

private:
    bool Take(std::size_t n) {
        if (m_ok && m_bytes.size() - m_at >= n) {
            m_at += n;
            return true;
        }
        Fail("cut short");
        return false;
    }
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
    std::string m_problem;
};

// --- the fields, one list per type (both directions)

template <typename A, typename T>
    requires PLAIN<T>
void Transfer(A& a, T& value) {
    static_assert(CheckedPlain<T>());
    a.Bytes(&value, 1);
}

template <typename A>
void Transfer(A& a, bool& value) {
    a.Bool(value);
}

template <typename A>
void Transfer(A& a, std::string& text) {
    std::size_t n = text.size();
    a.Count(n);
    if constexpr (A::READING) text.resize(n);
    a.Bytes(text.data(), n);
}

template <typename A, typename T>
void Transfer(A& a, std::vector<T>& values) {
    std::size_t n = values.size();
    // Every element takes its bytes, or (a struct of lists) at least one count's four.
    if constexpr (A::READING) a.Count(n, PLAIN<T> ? sizeof(T) : 4);
    else a.Count(n);
    if constexpr (A::READING) values.resize(n);
    if constexpr (PLAIN<T>) {
        a.Bytes(values.data(), n);
    } else {
        for (T& value : values) Transfer(a, value);
    }
}

template <typename A, typename... T>
void Fields(A& a, T&... fields) {
    (Transfer(a, fields), ...);
}

template <typename A>
void Transfer(A& a, Curve& curve) {
    std::vector<Keyframe> keys = A::READING ? std::vector<Keyframe>{} : curve.Keys();
    Transfer(a, keys);
    if constexpr (A::READING) curve = Curve(std::move(keys));
}

template <typename A>
void Transfer(A& a, ParticleSystem::Settings& s) {
    Fields(a, s.duration, s.looping, s.emissionRate, s.bursts, s.lifetimeMin, s.lifetimeMax, s.speedMin, s.speedMax,
           s.sizeMin, s.sizeMax, s.spreadDegrees, s.direction, s.shapeRadius, s.gravity, s.sizeOverLife,
           s.startColor, s.endColor, s.additive, s.maxParticles, s.playOnAwake);
}

// --- levels

template <typename A>
void Transfer(A& a, Section& s) {
    Fields(a, s.Name, s.NeutralBlocks, s.DeathBlocks);
}

template <typename A>
void Transfer(A& a, SectionDatabase::PreMadeTrack& track) {
    Transfer(a, track.Sections);
}

template <typename A>
void Transfer(A& a, SectionDatabase& db) {
    // Through its setters: what is written is copied out, what is read is handed over.
    LevelSetting settings = db.Settings();
    auto tracks = A::READING ? std::vector<SectionDatabase::PreMadeTrack>{} : db.BeginnerTracks();
    auto ranges = A::READING ? std::vector<SectionDatabase::Range>{} : db.Ranges();
    std::int32_t beginnerMax = db.BegginerMaxLevel();
    auto easy = A::READING ? std::vector<Section>{} : db.EasySections();
    auto normal = A::READING ? std::vector<Section>{} : db.NormalSections();
    Fields(a, settings, tracks, ranges, beginnerMax, easy, normal);
    if constexpr (A::READING) {
        db.SetSettings(settings);
        db.SetBeginnerTracks(std::move(tracks));
        db.SetRanges(std::move(ranges));
        db.SetBegginerMaxLevel(beginnerMax);
        db.SetEasySections(std::move(easy));
        db.SetNormalSections(std::move(normal));
    }
}

template <typename A>
void Transfer(A& a, LevelData& levels) {
    Fields(a, levels.settings, levels.database);
}

// --- tuning

template <typename A>
void Transfer(A& a, Tuning::FovModifier& g) { Fields(a, g.minFov, g.maxFov, g.expandeDelay, g.duration, g.filter); }
template <typename A>
void Transfer(A& a, Tuning::TimeManager& g) { Fields(a, g.duration, g.filter); }
template <typename A>
void Transfer(A& a, Tuning::BarrierController& g) {
    Fields(a, g.leftStartingPos, g.rightStartingPos, g.leftTargetPos, g.rightTargetPos, g.leftStartingScale,
           g.rightStartingScale, g.leftTargetScale, g.rightTargetScale, g.duration, g.filter);
}
template <typename A>
void Transfer(A& a, Tuning::Lifter& g) { Fields(a, g.liftDelay, g.startingPos, g.maxPos, g.duration, g.filter); }
template <typename A>
void Transfer(A& a, Tuning::ThemeManager& g) { Fields(a, g.themes, g.tempReplacement, g.deathBlocksColor); }
template <typename A>
void Transfer(A& a, Tuning::CanvasFader& g) { Fields(a, g.disableWhenTransparent, g.duration, g.filter); }
template <typename A>
void Transfer(A& a, Tuning::FeverProgressionUI& g) { Fields(a, g.startAlpha, g.duration, g.filter); }
template <typename A>
void Transfer(A& a, Tuning::TextAnimator& g) { Fields(a, g.color, g.slideTime, g.slideFilter, g.alphaFilter); }

template <typename A>
void Transfer(A& a, Tuning& t) {
    Fields(a, t.ball, t.fireState, t.inputManager, t.gameController, t.gravityController, t.levelController,
           t.camera, t.follow, t.fovModifier, t.timeManager, t.cameraShakerTest, t.neutralBlockRenderer,
           t.deathBlockRenderer, t.floorRenderer, t.barrierController, t.lifter, t.themeManager, t.feedbackManager,
           t.audioManager, t.canvasFader, t.feverProgressionUI, t.floatingTextManager, t.textAnimator);
}

// --- look

template <typename A>
void Transfer(A& a, Look::Block& g) { Fields(a, g.splatHeight, g.splatSize, g.debris); }
template <typename A>
void Transfer(A& a, Look::Checkpoint& g) {
    Fields(a, g.colliderThickness, g.stripHeight, g.lightSize, g.lightHeight, g.unlockedStripColor,
           g.lockedStripColor, g.yellowLightsColor, g.greenLightsColor, g.barrierColor, g.steam);
}
template <typename A>
void Transfer(A& a, Look::Ball& g) {
    Fields(a, g.color, g.drawnScale, g.smokeColor, g.fireColor, g.feverFade, g.smokeTrail, g.smokeWisps, g.fireGlow,
           g.fireFlames, g.fireTrail, g.fireBurst, g.victoryBurst, g.deathBurst, g.splashSize);
}
template <typename A>
void Transfer(A& a, Look::Confetti& g) { Transfer(a, g.burst); }

template <typename A>
void Transfer(A& a, Look& l) {
    Fields(a, l.neutralBlock, l.deathBlock, l.checkpoint, l.level, l.ball, l.confetti, l.cameraShake,
           l.reducedMotion, l.lighting);
}

template <typename T>
std::vector<std::uint8_t> EncodePart(const T& part) {
    Writer writer;
    // The writer only reads the fields it is handed (one list serves both directions).
    Transfer(writer, const_cast<T&>(part));
    return std::move(writer.bytes);
}

/// Into a fresh value first: a refused entry leaves `out` as it was.
template <typename T>
bool DecodePart(std::span<const std::uint8_t> bytes, T& out, std::string& problem) {
    T read;
    Reader reader(bytes);
    Transfer(reader, read);
    if (reader.Ok() && !reader.AtEnd()) reader.Fail("runs on past its data");
    if (!reader.Ok()) {
        problem = reader.Problem();
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace

std::string KindOf(AssetPart part) {
    switch (part) {
        case AssetPart::Levels: return "designer-levels";
        case AssetPart::Tuning: return "designer-tuning";
        case AssetPart::Look: return "designer-look";
    }
    return "designer";
}

std::vector<std::uint8_t> Encode(AssetPart part, const GameAssets& assets) {
    switch (part) {
        case AssetPart::Levels: return EncodePart(assets.levels);
        case AssetPart::Tuning: return EncodePart(assets.tuning);
        case AssetPart::Look: return EncodePart(assets.look);
    }
    return {};
}

bool Decode(AssetPart part, std::span<const std::uint8_t> bytes, GameAssets& out, std::string& problem) {
    bool read = false;
    switch (part) {
        case AssetPart::Levels: read = DecodePart(bytes, out.levels, problem); break;
        case AssetPart::Tuning: read = DecodePart(bytes, out.tuning, problem); break;
        case AssetPart::Look: read = DecodePart(bytes, out.look, problem); break;
    }
    if (!read) problem = "does not hold this program's " + KindOf(part) + ": " + problem;
    return read;
}
}  // namespace asset_form
