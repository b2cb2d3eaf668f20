// TuningData: the groups of tuning.json, read and range-checked one by one.
#include "app/assets/TuningData.h"

#include "app/assets/AssetFiles.h"
#include "app/assets/JsonFields.h"

namespace {
// The most themes accepted; a longer list is reported and none of its entries are read.
constexpr std::size_t MAX_THEMES = 64;
constexpr int MAX_CANVAS_UNITS = 10000;  // far beyond any screen

/// The shared pair of an interpolating component: a run's length and its curve.
void ReadRun(JsonFields& f, float& duration, Curve& filter) {
    f.Duration("duration", duration);
    f.CurveValue("filter", filter);
}

// Serves both the entries of the theme list and the single replacement theme. The caller builds
// the reader and calls Finish on it afterwards.
void ReadTheme(JsonFields& f, Tuning::Theme& theme) {
    f.ColorValue("BackgroundTopColor", theme.BackgroundTopColor);
    f.ColorValue("BackgroundBottomColor", theme.BackgroundBottomColor);
    f.ColorValue("FloorColor", theme.FloorColor);
    f.ColorValue("BordersColor", theme.BordersColor);
    f.ColorValue("ObstaclesColor", theme.ObstaclesColor);
    f.ColorValue("ObstaclesSplatColor", theme.ObstaclesSplatColor);
    f.ColorValue("UI", theme.UI);
}
}  // namespace

// Fills a local Tuning group by group and hands it over only if no problem was added. A bad group
// does not stop the ones after it, so a single run can report the problems of several groups.
bool ReadTuning(const nlohmann::json& data, const std::string& file, Tuning& out, AssetReport& report) {
    // The report may already hold problems from other files, so success means "no more than
    // before", not "empty". With 2 problems before and 2 after, the read succeeded.
    const std::size_t before = report.Problems().size();
    Tuning t{};
    JsonFields root(data, file, "", report);

    root.Group("ball", [&](JsonFields& f) {
        // The limit is tested only when the value itself was accepted, which avoids a second
        // message about the same field. A radius of 0.5 is refused, as its diameter of 1 would
        // fill the whole cell; 0.49 passes.
        if (f.Positive("radius", t.ball.radius) && t.ball.radius >= 0.5f) {
            f.Problem("radius", FormatNumber(t.ball.radius) +
                                    " is too wide for a one-cell gap (must be less than 0.5)");
        }
    });
    root.Group("fireState",
          [&](JsonFields& f) { f.NonNegative("explosionRadius", t.fireState.explosionRadius); });

    root.Group("inputManager", [&](JsonFields& f) {
        auto& s = t.inputManager;
        // The four results are kept in variables and not chained with &&, so each margin is read
        // and checked even when an earlier one is bad.
        const bool top = f.Within("topMargin", s.topMargin, 0, 1);
        const bool bottom = f.Within("bottomMargin", s.bottomMargin, 0, 1);
        const bool right = f.Within("rightMargin", s.rightMargin, 0, 1);
        const bool left = f.Within("leftMargin", s.leftMargin, 0, 1);
        // Two margins can each lie in 0..1 and still overlap: 0.75 and 0.5 add up to 1.25 and are
        // reported. A sum of exactly 1 is accepted.
        if (top && bottom && s.topMargin + s.bottomMargin > 1) {
            f.Problem("bottomMargin", "bottomMargin + topMargin is " +
                                          FormatNumber(s.topMargin + s.bottomMargin) +
                                          ", more than 1: no height is left for touches");
        }
        if (left && right && s.leftMargin + s.rightMargin > 1) {
            f.Problem("leftMargin", "leftMargin + rightMargin is " +
                                        FormatNumber(s.leftMargin + s.rightMargin) +
                                        ", more than 1: no width is left for touches");
        }
        f.Within("minSwipeLength", s.minSwipeLength, 0, 1);
        f.Duration("maxSwipeTime", s.maxSwipeTime);
    });
    root.Group("gameController",
          [&](JsonFields& f) { f.Positive("maxDragWidth", t.gameController.maxDragWidth); });
    root.Group("gravityController", [&](JsonFields& f) {
        // The three drags are checked separately; nothing here requires minDrag to be below
        // maxDrag.
        auto& s = t.gravityController;
        f.Positive("magnitude", s.magnitude);
        f.NonNegative("minDrag", s.minDrag);
        f.NonNegative("maxDrag", s.maxDrag);
        f.NonNegative("fireDrag", s.fireDrag);
    });
    root.Group("levelController",
          [&](JsonFields& f) { f.Float("rotationSpeed", t.levelController.rotationSpeed); });

    root.Group("camera", [&](JsonFields& f) {
        auto& s = t.camera;
        f.Vec3("rotation", s.rotation);
        f.Within("fieldOfView", s.fieldOfView, 1, 179);
        const bool near = f.Positive("nearClip", s.nearClip);
        // The farClip read stands first in the condition, so it happens whether or not nearClip
        // was good. The comparison needs both, and equal planes are refused: 0.5 and 0.5 is a
        // problem.
        if (f.Positive("farClip", s.farClip) && near && s.farClip <= s.nearClip) {
            f.Problem("farClip",
                      FormatNumber(s.farClip) + " is not beyond nearClip (" + FormatNumber(s.nearClip) + ")");
        }
    });
    root.Group("follow", [&](JsonFields& f) { f.Vec3("distance", t.follow.distance); });
    root.Group("fovModifier", [&](JsonFields& f) {
        auto& s = t.fovModifier;
        const bool min = f.Within("minFov", s.minFov, 1, 179);
        // Same pattern as the clip planes: maxFov is read in any case, then compared only if
        // minFov was good. Equal angles, such as 60 and 60, are refused.
        if (f.Within("maxFov", s.maxFov, 1, 179) && min && s.maxFov <= s.minFov) {
            f.Problem("maxFov",
                      FormatNumber(s.maxFov) + " is not wider than minFov (" + FormatNumber(s.minFov) + ")");
        }
        f.Delay("expandeDelay", s.expandeDelay);
        // Only the run's length and curve go through ReadRun; the delay before it is a separate
        // field with its own check.
        ReadRun(f, s.duration, s.filter);
    });
    root.Group("timeManager",
          [&](JsonFields& f) { ReadRun(f, t.timeManager.duration, t.timeManager.filter); });
    root.Group("cameraShakerTest", [&](JsonFields& f) {
        auto& s = t.cameraShakerTest;
        f.Duration("shakeDuration", s.shakeDuration);
        f.NonNegative("shakeAmount", s.shakeAmount);
        f.Positive("decreaseFactor", s.decreaseFactor);
    });

    root.Group("neutralBlockRenderer", [&](JsonFields& f) { f.Float("yPos", t.neutralBlockRenderer.yPos); });
    root.Group("deathBlockRenderer", [&](JsonFields& f) { f.Float("yPos", t.deathBlockRenderer.yPos); });
    root.Group("floorRenderer", [&](JsonFields& f) { f.Positive("zTiling", t.floorRenderer.zTiling); });
    root.Group("barrierController", [&](JsonFields& f) {
        // Start and target values are read independently, with no check that they differ or that
        // the sides mirror each other.
        auto& s = t.barrierController;
        f.Vec3("leftStartingPos", s.leftStartingPos);
        f.Vec3("rightStartingPos", s.rightStartingPos);
        f.Vec3("leftTargetPos", s.leftTargetPos);
        f.Vec3("rightTargetPos", s.rightTargetPos);
        f.Vec3("leftStartingScale", s.leftStartingScale);
        f.Vec3("rightStartingScale", s.rightStartingScale);
        f.Vec3("leftTargetScale", s.leftTargetScale);
        f.Vec3("rightTargetScale", s.rightTargetScale);
        ReadRun(f, s.duration, s.filter);
    });
    root.Group("lifter", [&](JsonFields& f) {
        auto& s = t.lifter;
        f.Delay("liftDelay", s.liftDelay);
        f.Vec3("startingPos", s.startingPos);
        f.Vec3("maxPos", s.maxPos);
        ReadRun(f, s.duration, s.filter);
    });

    root.Group("themeManager", [&](JsonFields& f) {
        auto& s = t.themeManager;
        // A null pointer means there is no list to read; the rest of the group is still read.
        const nlohmann::json* themes = f.Array("themes");
        // An empty list passes through the loop below without a turn, so this message is what
        // makes the load fail.
        if (themes && themes->empty()) f.Problem("themes", "needs at least one theme");
        if (themes && themes->size() > MAX_THEMES) {
            f.Problem("themes", std::to_string(themes->size()) + " themes, more than the " +
                                    std::to_string(MAX_THEMES) + " the game draws from");
            // Dropping the pointer skips the loop, so an overlong list gives one message and not
            // more for its entries. 64 themes are accepted, 65 are not.
            themes = nullptr;
        }
        if (themes) {
            for (std::size_t i = 0; i < themes->size(); ++i) {
                // The index goes into the path, so a problem in the third theme is reported under
                // the path of "themes" followed by "/2".
                JsonFields theme((*themes)[i], file, f.PathOf("themes") + "/" + std::to_string(i), report);
                Tuning::Theme read{};
                ReadTheme(theme, read);
                // These nested readers are built by hand and not by Group, so each gets its own
                // Finish call once its fields are read.
                theme.Finish();
                // Added even if the theme had problems; in that case the whole of `t` is discarded
                // at the end.
                s.themes.push_back(read);
            }
        }
        if (const nlohmann::json* replacement = f.Object("tempReplacement")) {
            // Built by hand like the list entries, but it fills its place in `t` directly.
            JsonFields theme(*replacement, file, f.PathOf("tempReplacement"), report);
            ReadTheme(theme, s.tempReplacement);
            theme.Finish();
        }
        f.ColorValue("deathBlocksColor", s.deathBlocksColor);
    });

    root.Group("feedbackManager",
          [&](JsonFields& f) { f.Delay("minSecondsInterval", t.feedbackManager.minSecondsInterval); });
    root.Group("audioManager", [&](JsonFields& f) {
        f.Duration("chromaticScaleDecayTime", t.audioManager.chromaticScaleDecayTime);
    });

    root.Group("canvasFader", [&](JsonFields& f) {
        f.Bool("disableWhenTransparent", t.canvasFader.disableWhenTransparent);
        ReadRun(f, t.canvasFader.duration, t.canvasFader.filter);
    });
    root.Group("feverProgressionUI", [&](JsonFields& f) {
        f.Within("startAlpha", t.feverProgressionUI.startAlpha, 0, 1);
        ReadRun(f, t.feverProgressionUI.duration, t.feverProgressionUI.filter);
    });
    root.Group("floatingTextManager", [&](JsonFields& f) {
        // Start and target are limited separately to -10000..10000, so a text may be set to move
        // either way or not at all.
        f.IntWithin("startingY", t.floatingTextManager.startingY, -MAX_CANVAS_UNITS, MAX_CANVAS_UNITS);
        f.IntWithin("targetY", t.floatingTextManager.targetY, -MAX_CANVAS_UNITS, MAX_CANVAS_UNITS);
    });
    root.Group("textAnimator", [&](JsonFields& f) {
        auto& s = t.textAnimator;
        f.ColorValue("color", s.color);
        f.Duration("slideTime", s.slideTime);
        f.CurveValue("slideFilter", s.slideFilter);
        f.CurveValue("alphaFilter", s.alphaFilter);
    });
    // Comes after the last group and before the count is compared, so that anything it reports
    // also fails the load.
    root.Finish();

    if (report.Problems().size() != before) return false;
    // Replaces the caller's tuning as a whole. Themes from an earlier load do not pile up, because
    // `t` started with an empty list.
    out = std::move(t);
    return true;
}

// If the file cannot be read as JSON, this returns before ReadTuning and `out` keeps its old
// values.
bool LoadTuning(const std::filesystem::path& assetsDir, Tuning& out, AssetReport& report) {
    const std::filesystem::path path = assetsDir / "tuning.json";
    nlohmann::json data;
    if (!ReadJsonFile(path, data, report)) return false;
    return ReadTuning(data, DisplayName(path), out, report);
}
