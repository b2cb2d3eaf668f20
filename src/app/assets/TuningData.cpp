// TuningData: the groups of tuning.json, read and range-checked one by one.
#include "app/assets/TuningData.h"

#include "app/assets/AssetFiles.h"
#include "app/assets/JsonFields.h"

namespace {
/// Runs `read` on the group `name` of `root` (reported when missing), then names its unknown keys.
template <typename Read>
void Group(JsonFields& root, const char* name, Read read) {
    const nlohmann::json* node = root.Object(name);
    if (!node) return;
    JsonFields fields(*node, root.File(), root.PathOf(name), root.Report());
    read(fields);
    fields.Finish();
}

/// The shared pair of an interpolating component: a run's length and its curve.
void ReadRun(JsonFields& f, float& duration, Curve& filter) {
    f.Positive("duration", duration);
    f.CurveValue("filter", filter);
}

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

bool ReadTuning(const nlohmann::json& data, const std::string& file, Tuning& out, AssetReport& report) {
    const std::size_t before = report.Problems().size();
    Tuning t{};
    JsonFields root(data, file, "", report);

    Group(root, "ball", [&](JsonFields& f) {
        if (f.Positive("radius", t.ball.radius) && t.ball.radius >= 0.5f) {
            f.Problem("radius", FormatNumber(t.ball.radius) +
                                    " is too wide for a one-cell gap (must be less than 0.5)");
        }
    });
    Group(root, "fireState",
          [&](JsonFields& f) { f.NonNegative("explosionRadius", t.fireState.explosionRadius); });

    Group(root, "inputManager", [&](JsonFields& f) {
        auto& s = t.inputManager;
        const bool top = f.Within("topMargin", s.topMargin, 0, 1);
        const bool bottom = f.Within("bottomMargin", s.bottomMargin, 0, 1);
        const bool right = f.Within("rightMargin", s.rightMargin, 0, 1);
        const bool left = f.Within("leftMargin", s.leftMargin, 0, 1);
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
        f.Positive("maxSwipeTime", s.maxSwipeTime);
    });
    Group(root, "gameController",
          [&](JsonFields& f) { f.Positive("maxDragWidth", t.gameController.maxDragWidth); });
    Group(root, "gravityController", [&](JsonFields& f) {
        auto& s = t.gravityController;
        f.Positive("magnitude", s.magnitude);
        f.NonNegative("minDrag", s.minDrag);
        f.NonNegative("maxDrag", s.maxDrag);
        f.NonNegative("fireDrag", s.fireDrag);
    });
    Group(root, "levelController",
          [&](JsonFields& f) { f.Float("rotationSpeed", t.levelController.rotationSpeed); });

    Group(root, "camera", [&](JsonFields& f) {
        auto& s = t.camera;
        f.Vec3("rotation", s.rotation);
        f.Within("fieldOfView", s.fieldOfView, 1, 179);
        const bool near = f.Positive("nearClip", s.nearClip);
        if (f.Positive("farClip", s.farClip) && near && s.farClip <= s.nearClip) {
            f.Problem("farClip",
                      FormatNumber(s.farClip) + " is not beyond nearClip (" + FormatNumber(s.nearClip) + ")");
        }
    });
    Group(root, "follow", [&](JsonFields& f) { f.Vec3("distance", t.follow.distance); });
    Group(root, "fovModifier", [&](JsonFields& f) {
        auto& s = t.fovModifier;
        const bool min = f.Within("minFov", s.minFov, 1, 179);
        if (f.Within("maxFov", s.maxFov, 1, 179) && min && s.maxFov <= s.minFov) {
            f.Problem("maxFov",
                      FormatNumber(s.maxFov) + " is not wider than minFov (" + FormatNumber(s.minFov) + ")");
        }
        f.NonNegative("expandeDelay", s.expandeDelay);
        ReadRun(f, s.duration, s.filter);
    });
    Group(root, "timeManager",
          [&](JsonFields& f) { ReadRun(f, t.timeManager.duration, t.timeManager.filter); });
    Group(root, "cameraShakerTest", [&](JsonFields& f) {
        auto& s = t.cameraShakerTest;
        f.Positive("shakeDuration", s.shakeDuration);
        f.NonNegative("shakeAmount", s.shakeAmount);
        f.Positive("decreaseFactor", s.decreaseFactor);
    });

    Group(root, "neutralBlockRenderer", [&](JsonFields& f) { f.Float("yPos", t.neutralBlockRenderer.yPos); });
    Group(root, "deathBlockRenderer", [&](JsonFields& f) { f.Float("yPos", t.deathBlockRenderer.yPos); });
    Group(root, "floorRenderer", [&](JsonFields& f) { f.Positive("zTiling", t.floorRenderer.zTiling); });
    Group(root, "barrierController", [&](JsonFields& f) {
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
    Group(root, "lifter", [&](JsonFields& f) {
        auto& s = t.lifter;
        f.NonNegative("liftDelay", s.liftDelay);
        f.Vec3("startingPos", s.startingPos);
        f.Vec3("maxPos", s.maxPos);
        ReadRun(f, s.duration, s.filter);
    });

    Group(root, "themeManager", [&](JsonFields& f) {
        auto& s = t.themeManager;
        if (const nlohmann::json* themes = f.Array("themes")) {
            if (themes->empty()) f.Problem("themes", "needs at least one theme");
            for (std::size_t i = 0; i < themes->size(); ++i) {
                JsonFields theme((*themes)[i], file, f.PathOf("themes") + "/" + std::to_string(i), report);
                Tuning::Theme read{};
                ReadTheme(theme, read);
                theme.Finish();
                s.themes.push_back(read);
            }
        }
        if (const nlohmann::json* replacement = f.Object("tempReplacement")) {
            JsonFields theme(*replacement, file, f.PathOf("tempReplacement"), report);
            ReadTheme(theme, s.tempReplacement);
            theme.Finish();
        }
        f.ColorValue("deathBlocksColor", s.deathBlocksColor);
    });

    Group(root, "feedbackManager",
          [&](JsonFields& f) { f.NonNegative("minSecondsInterval", t.feedbackManager.minSecondsInterval); });
    Group(root, "audioManager", [&](JsonFields& f) {
        f.Positive("chromaticScaleDecayTime", t.audioManager.chromaticScaleDecayTime);
    });

    Group(root, "canvasFader", [&](JsonFields& f) {
        f.Bool("disableWhenTransparent", t.canvasFader.disableWhenTransparent);
        ReadRun(f, t.canvasFader.duration, t.canvasFader.filter);
    });
    Group(root, "feverProgressionUI", [&](JsonFields& f) {
        f.Within("startAlpha", t.feverProgressionUI.startAlpha, 0, 1);
        ReadRun(f, t.feverProgressionUI.duration, t.feverProgressionUI.filter);
    });
    Group(root, "floatingTextManager", [&](JsonFields& f) {
        f.Int("startingY", t.floatingTextManager.startingY);
        f.Int("targetY", t.floatingTextManager.targetY);
    });
    Group(root, "textAnimator", [&](JsonFields& f) {
        auto& s = t.textAnimator;
        f.ColorValue("color", s.color);
        f.Positive("slideTime", s.slideTime);
        f.CurveValue("slideFilter", s.slideFilter);
        f.CurveValue("alphaFilter", s.alphaFilter);
    });
    root.Finish();

    if (report.Problems().size() != before) return false;
    out = std::move(t);
    return true;
}

bool LoadTuning(const std::filesystem::path& assetsDir, Tuning& out, AssetReport& report) {
    const std::filesystem::path path = assetsDir / "tuning.json";
    nlohmann::json data;
    if (!ReadJsonFile(path, data, report)) return false;
    return ReadTuning(data, DisplayName(path), out, report);
}
