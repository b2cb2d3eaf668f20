// LookData: the groups of look.json, read and range-checked.
#include "app/assets/LookData.h"

#include <nlohmann/json.hpp>

#include "app/assets/AssetFiles.h"
#include "app/assets/JsonFields.h"

namespace {
// Caps the emission rate, the burst count and maxParticles alike.
constexpr int MAX_PARTICLES = 4096;  // of one effect: far more than any effect of the game shows

/// A particle effect: every key optional but the emission, so effects stay short to write.
void ReadParticles(JsonFields& parent, const char* name, ParticleSystem::Settings& s) {
    // `s` is filled in place. A key that is absent leaves the value `s` came in with, which for
    // ReadLook is the default of ParticleSystem::Settings.
    parent.Group(name, [&](JsonFields& f) {
        // Hands the key back to `read`, so each name is written once and the test and the read
        // cannot drift apart.
        auto optional = [&](const char* key, auto&& read) {
            if (f.Has(key)) read(key);
        };
        optional("duration", [&](const char* k) { f.Duration(k, s.duration); });
        optional("looping", [&](const char* k) { f.Bool(k, s.looping); });
        optional("emissionRate", [&](const char* k) { f.NonNegative(k, s.emissionRate, MAX_PARTICLES); });
        // The file gives a plain number: 30 becomes the single entry {0.0f, 30}, which replaces
        // the whole list of bursts. A count out of range leaves the list as it was.
        optional("burst", [&](const char* k) {
            int count = 0;
            if (f.IntWithin(k, count, 1, MAX_PARTICLES)) s.bursts = {ParticleSystem::Burst{0.0f, count}};
        });
        // Reads a [min, max] pair into two separate fields. Both are written only after every
        // check has passed, so a bad pair never leaves one new end beside one old one.
        auto range = [&](const char* key, float& lo, float& hi, float max) {
            optional(key, [&](const char* k) {
                const nlohmann::json* array = f.Array(k);
                if (!array) return;
                std::string error;
                float parts[2] = {0, 0};
                // The size is tested first, so the two elements are read only when they exist.
                // With a wrong size `error` stays empty and the message ends after "[min, max]";
                // otherwise it adds why the number could not be read.
                if (array->size() != 2 || !ReadFloat((*array)[0], parts[0], error) ||
                    !ReadFloat((*array)[1], parts[1], error)) {
                    f.Problem(k, "must be [min, max]" + (error.empty() ? "" : ": " + error));
                    return;
                }
                // Equal ends are allowed, so [2, 2] gives a fixed value, while [2, 1] and [-1, 2]
                // are refused.
                if (parts[0] < 0 || parts[1] < parts[0] || parts[1] > max) {
                    f.Problem(k, "must be [min, max] with 0 <= min <= max <= " + FormatNumber(max));
                    return;
                }
                lo = parts[0];
                hi = parts[1];
            });
        };
        range("lifetime", s.lifetimeMin, s.lifetimeMax, JsonFields::MAX_SECONDS);
        range("speed", s.speedMin, s.speedMax, JsonFields::MAX_MAGNITUDE);
        range("size", s.sizeMin, s.sizeMax, JsonFields::MAX_MAGNITUDE);
        optional("spreadDegrees", [&](const char* k) { f.Within(k, s.spreadDegrees, 0, 180); });
        optional("direction", [&](const char* k) { f.Vec3(k, s.direction); });
        optional("shapeRadius", [&](const char* k) { f.NonNegative(k, s.shapeRadius); });
        optional("gravity", [&](const char* k) { f.Vec3(k, s.gravity); });
        optional("sizeOverLife", [&](const char* k) { f.CurveValue(k, s.sizeOverLife); });
        optional("startColor", [&](const char* k) { f.ColorValue(k, s.startColor); });
        optional("endColor", [&](const char* k) { f.ColorValue(k, s.endColor); });
        optional("additive", [&](const char* k) { f.Bool(k, s.additive); });
        optional("maxParticles", [&](const char* k) { f.IntWithin(k, s.maxParticles, 1, MAX_PARTICLES); });
        // Tests the final value, whether it was read or is the default. This also catches [0, 0],
        // which the range check above lets through.
        if (s.lifetimeMax <= 0) f.Problem("lifetime", "particles need a lifetime above 0");
    });
}

// Shared by both kinds of block, so their groups have the same keys and limits. Only the size has
// to be positive; the height is an offset and may be zero or negative.
void ReadBlock(JsonFields& root, const char* name, Look::Block& b) {
    root.Group(name, [&](JsonFields& f) {
        f.Float("splatHeight", b.splatHeight);
        f.Positive("splatSize", b.splatSize);
        ReadParticles(f, "debris", b.debris);
    });
}
}  // namespace

// Everything is read into a local Look and every group is visited even after a problem, so one run
// reports them all. `out` is replaced as a whole at the end or not at all.
bool ReadLook(const nlohmann::json& data, const std::string& file, Look& out, AssetReport& report) {
    // The report may already hold problems from other files; only those added from here on make
    // this read fail.
    const std::size_t before = report.Problems().size();
    Look look{};
    JsonFields root(data, file, "", report);
    ReadBlock(root, "neutralBlock", look.neutralBlock);
    ReadBlock(root, "deathBlock", look.deathBlock);
    root.Group("checkpoint", [&](JsonFields& f) {
        auto& c = look.checkpoint;
        f.Positive("colliderThickness", c.colliderThickness);
        // A limit on top of Positive: 0.9 passes and 1 itself is refused, because a collider a
        // full row thick could reach the ball while its row is closed.
        if (c.colliderThickness >= 1.0f) f.Problem("colliderThickness", "must be less than one row (1)");
        f.Float("stripHeight", c.stripHeight);
        f.Positive("lightSize", c.lightSize);
        f.Float("lightHeight", c.lightHeight);
        f.ColorValue("unlockedStripColor", c.unlockedStripColor);
        f.ColorValue("lockedStripColor", c.lockedStripColor);
        f.ColorValue("yellowLightsColor", c.yellowLightsColor);
        f.ColorValue("greenLightsColor", c.greenLightsColor);
        f.ColorValue("barrierColor", c.barrierColor);
        ReadParticles(f, "steam", c.steam);
    });
    root.Group("level", [&](JsonFields& f) {
        f.Positive("archThickness", look.level.archThickness);
        f.ColorValue("finishArchColor", look.level.finishArchColor);
    });
    root.Group("ball", [&](JsonFields& f) {
        f.ColorValue("color", look.ball.color);
        f.Positive("drawnScale", look.ball.drawnScale);
        f.ColorValue("smokeColor", look.ball.smokeColor);
        f.ColorValue("fireColor", look.ball.fireColor);
        // Zero is allowed here, unlike for the sizes around it, and stands for a colour that
        // changes at once.
        f.NonNegative("feverFade", look.ball.feverFade);
        ReadParticles(f, "smokeTrail", look.ball.smokeTrail);
        ReadParticles(f, "smokeWisps", look.ball.smokeWisps);
        ReadParticles(f, "fireGlow", look.ball.fireGlow);
        ReadParticles(f, "fireFlames", look.ball.fireFlames);
        ReadParticles(f, "fireTrail", look.ball.fireTrail);
        ReadParticles(f, "fireBurst", look.ball.fireBurst);
        ReadParticles(f, "victoryBurst", look.ball.victoryBurst);
        ReadParticles(f, "deathBurst", look.ball.deathBurst);
        f.Positive("splashSize", look.ball.splashSize);
    });
    root.Group("confetti", [&](JsonFields& f) { ReadParticles(f, "burst", look.confetti.burst); });
    root.Group("cameraShake", [&](JsonFields& f) { f.Positive("maxRoughness", look.cameraShake.maxRoughness, 100.0f); });
    root.Group("reducedMotion", [&](JsonFields& f) {
        // The shares are fractions with both ends allowed: 0 keeps none of the effect and 1 keeps
        // all of it.
        f.Within("fovShare", look.reducedMotion.fovShare, 0.0f, 1.0f);
        f.Positive("tiltEaseSeconds", look.reducedMotion.tiltEaseSeconds, 5.0f);
        f.Within("confettiShare", look.reducedMotion.confettiShare, 0.0f, 1.0f);
        f.Within("calmStripeShade", look.reducedMotion.calmStripeShade, 0.0f, 1.0f);
        f.IntWithin("calmStripePairs", look.reducedMotion.calmStripePairs, 1, 8);
    });
    root.Group("lighting", [&](JsonFields& f) {
        f.Vec3("sunDirection", look.lighting.sunDirection);
        // A zero vector points nowhere and cannot be normalised. Any other length is accepted, so
        // (0, -2, 0) is as good as (0, -1, 0).
        if (glm::length(look.lighting.sunDirection) == 0.0f) f.Problem("sunDirection", "must not be zero");
        f.ColorValue("sunColor", look.lighting.sunColor);
        f.ColorValue("skyColor", look.lighting.skyColor);
        f.ColorValue("groundColor", look.lighting.groundColor);
    });
    // Comes after the last group, once every key this function knows has been read.
    root.Finish();
    if (report.Problems().size() != before) return false;
    out = std::move(look);
    return true;
}

// Joins the file to ReadLook, which works on JSON that is already parsed and uses the file name
// only for its messages. When look.json cannot be read, `out` is left alone.
bool LoadLook(const std::filesystem::path& assetsDir, Look& out, AssetReport& report) {
    const std::filesystem::path path = assetsDir / "look.json";
    nlohmann::json data;
    if (!ReadJsonFile(path, data, report)) return false;
    return ReadLook(data, DisplayName(path), out, report);
}
