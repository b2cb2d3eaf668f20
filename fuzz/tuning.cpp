// tuning.json. Checks: a refusal names its place; tuning that loads has every duration within
// (0, 60] seconds, every number finite and within what the game allows.
#include "ReaderChecks.h"
#include "app/assets/JsonFields.h"
#include "app/assets/TuningData.h"

namespace {
// NaN fails both comparisons, so no Finite call is needed; zero is refused, while exactly
// MAX_SECONDS passes.
bool Seconds(float v) { return v > 0.0f && v <= JsonFields::MAX_SECONDS; }
// Differs from Seconds only at zero, which passes here: a delay may be absent, a duration may not.
bool Delay(float v) { return v >= 0.0f && v <= JsonFields::MAX_SECONDS; }
bool Bounded(float v) { return Finite(v) && v >= -JsonFields::MAX_MAGNITUDE && v <= JsonFields::MAX_MAGNITUDE; }
// A vector passes only if each component does; one NaN in y is enough to refuse it.
bool Bounded(const glm::vec3& v) { return Bounded(v.x) && Bounded(v.y) && Bounded(v.z); }
}  // namespace

// Input that is not JSON ends after the checks on its fault; a parsed document goes through
// ReadTuning and CheckVerdict, and only tuning that loaded reaches the range checks. Both early
// returns skip the time check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TimeBudget budget(static_cast<double>(size));
    nlohmann::json doc;
    JsonFault fault;
    if (!ParseInput(data, size, doc, fault)) {
        FUZZ_CHECK(!fault.path.empty() && !fault.problem.empty(), "a parse fault without its place");
        // Exception texts of nlohmann::json start with a tag such as
        // [json.exception.parse_error.101], so finding that prefix means the raw text reached the
        // message.
        FUZZ_CHECK(fault.problem.find("json.exception") == std::string::npos, "the library's words in a message");
        return 0;
    }
    Tuning t;
    AssetReport report;
    const bool loaded = ReadTuning(doc, "tuning.json", t, report);
    CheckVerdict(loaded, report, "tuning.json");
    if (!loaded) return 0;

    // Both ends are open: 0.499 passes, 0.5 does not.
    FUZZ_CHECK(t.ball.radius > 0 && t.ball.radius < 0.5f, "a ball that does not fit a gap");
    for (float d : {t.inputManager.maxSwipeTime, t.fovModifier.duration, t.timeManager.duration,
                    t.cameraShakerTest.shakeDuration, t.barrierController.duration, t.lifter.duration,
                    t.audioManager.chromaticScaleDecayTime, t.canvasFader.duration, t.feverProgressionUI.duration,
                    t.textAnimator.slideTime})
        FUZZ_CHECK(Seconds(d), "a duration out of bounds");
    for (float d : {t.fovModifier.expandeDelay, t.lifter.liftDelay, t.feedbackManager.minSecondsInterval})
        FUZZ_CHECK(Delay(d), "a delay out of bounds");
    // Zero and negative values pass here; only finiteness and magnitude are held.
    for (float v : {t.fireState.explosionRadius, t.gameController.maxDragWidth, t.gravityController.magnitude,
                    t.gravityController.minDrag, t.gravityController.maxDrag, t.gravityController.fireDrag,
                    t.levelController.rotationSpeed, t.camera.nearClip, t.camera.farClip, t.floorRenderer.zTiling,
                    t.cameraShakerTest.shakeAmount, t.cameraShakerTest.decreaseFactor})
        FUZZ_CHECK(Bounded(v), "a number out of bounds");
    for (const glm::vec3& v : {t.camera.rotation, t.follow.distance, t.lifter.startingPos, t.lifter.maxPos,
                               t.barrierController.leftTargetScale, t.barrierController.rightTargetPos})
        FUZZ_CHECK(Bounded(v), "a vector out of bounds");
    FUZZ_CHECK(!t.themeManager.themes.empty() && t.themeManager.themes.size() <= 64, "a theme count out of bounds");
    // Samples both ends and the middle of the curve; each result must be finite but is held to no
    // range.
    for (float at : {0.0f, 0.5f, 1.0f}) FUZZ_CHECK(Finite(t.fovModifier.filter.Evaluate(at)), "a curve gives no number");
    budget.Check("reading the tuning");
    return 0;
}
