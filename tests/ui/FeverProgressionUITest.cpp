// The fever bar: each transition's end look, its frames, clamping and the reset after a win.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/FeverProgressionUI.h"
#include "ui/UiTestSupport.h"

namespace {
constexpr float START_ALPHA = 0.3f;
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color RED{1, 0, 0, 1};

// Wires four separate images to the bar's component, so a test can read each piece directly after
// a transition. Finish runs 10 frames, past the 6 a transition takes.
struct FeverScene : UiScene {
    Image& normal = AddImage("Normal");
    Image& smoke = AddImage("Smoke");
    Image& fire = AddImage("Fire");
    Image& bar = AddImage("Bar");
    FeverProgressionUI& fever = Element("Fever").AddComponent<FeverProgressionUI>();

    FeverScene() {
        bar.SetType(ImageType::Filled);
        fever.SetNormalImage(&normal);
        fever.SetSmokeImage(&smoke);
        fever.SetFireImage(&fire);
        fever.SetProgressBar(&bar);
        fever.SetStartAlpha(START_ALPHA);
        fever.SetDuration(0.1f);  // 6 frames
        fever.SetFilter(Curve::Linear());
        scene.Start();
        // Gives the tests a common starting look: empty bar, white icons, and the smoke and fire
        // icons at START_ALPHA.
        fever.Restore();
    }
    void Finish() { Frames(10); }
};

using Step = void (FeverProgressionUI::*)();

struct TransitionCase {
    // Also the suffix of the generated test's name, so it has to be unique and made of letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    std::vector<Step> steps;  // each run to its end
    // The look expected after the last step, not after each one.
    float smokeAlpha, fireAlpha, fill;
    Color tint;
};

class FeverTransition : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(FeverTransition, EndsOnItsRowsValues) {
    const TransitionCase& c = GetParam();
    FeverScene f;
    // Steps are member pointers called in order, each given its full run, because a later
    // transition begins from fixed values of its own and would hide an unfinished one.
    for (Step step : c.steps) {
        (f.fever.*step)();
        f.Finish();
    }
    EXPECT_NEAR(f.smoke.GetColor().a, c.smokeAlpha, 1e-5f);
    EXPECT_NEAR(f.fire.GetColor().a, c.fireAlpha, 1e-5f);
    EXPECT_NEAR(f.normal.GetColor().a, 1.0f, 1e-5f) << "the plain icon never fades";
    EXPECT_NEAR(f.bar.FillAmount(), c.fill, 1e-5f);
    ExpectColor(f.bar.GetColor(), c.tint, "bar");
    for (const Image* icon : {&f.normal, &f.smoke, &f.fire}) {
        const Color shown = icon->GetColor();
        // Opacity is replaced by 1 because the icons differ in it and it was checked above; this
        // compares red, green and blue with the tint.
        ExpectColor({shown.r, shown.g, shown.b, 1.0f}, c.tint, icon->GetGameObject().Name().c_str());
    }
}

// Smoke fills the bar to half and brings its icon to full opacity; fire takes the bar to full and
// tints everything red. Both ways back end alike, with an empty bar, a white tint and the two
// icons at START_ALPHA.
INSTANTIATE_TEST_SUITE_P(
    Fever, FeverTransition,
    ::testing::Values(
        TransitionCase{"Smoke", {&FeverProgressionUI::ToSmokeMode}, 1.0f, START_ALPHA, 0.5f, WHITE},
        TransitionCase{"SmokeThenFire",
                       {&FeverProgressionUI::ToSmokeMode, &FeverProgressionUI::ToFireMode},
                       1.0f,
                       1.0f,
                       1.0f,
                       RED},
        TransitionCase{"SmokeLost",
                       {&FeverProgressionUI::ToSmokeMode, &FeverProgressionUI::SmokeToNormalMode},
                       START_ALPHA,
                       START_ALPHA,
                       0.0f,
                       WHITE},
        TransitionCase{"FireLost",
                       {&FeverProgressionUI::ToSmokeMode, &FeverProgressionUI::ToFireMode,
                        &FeverProgressionUI::FireToNormalMode},
                       START_ALPHA,
                       START_ALPHA,
                       0.0f,
                       WHITE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FeverProgressionUI, FireFramesBlendTintFillAndOnlyTheFireIconsOpacity) {
    FeverScene f;
    f.fever.ToSmokeMode();
    f.Finish();
    f.fever.ToFireMode();
    // Three of six frames on a linear curve. Green and blue go from 1 to 0 and stand at 0.5, the
    // fill goes from 0.5 to 1 and stands at 0.75, and the fire icon goes from 0.3 to 1 and stands
    // at 0.65.
    f.Frames(3);  // half-way: t = 0.5
    ExpectColor(f.bar.GetColor(), {1.0f, 0.5f, 0.5f, 1.0f}, "bar", 1e-3f);
    EXPECT_NEAR(f.bar.FillAmount(), 0.75f, 1e-3f);
    EXPECT_NEAR(f.fire.GetColor().a, (START_ALPHA + 1.0f) / 2.0f, 1e-3f);
    EXPECT_NEAR(f.smoke.GetColor().a, 1.0f, 1e-5f) << "the smoke icon keeps the opacity it reached";
    EXPECT_NEAR(f.smoke.GetColor().g, 0.5f, 1e-3f) << "but takes the tint";
}

TEST(FeverProgressionUI, ANewTransitionStartsFromItsOwnValuesNotFromWhatIsShown) {
    FeverScene f;
    f.fever.ToSmokeMode();
    f.Frames(3);  // bar at 0.25
    f.fever.ToFireMode();
    f.Frames(1);
    // Fire counts from a fill of 0.5, giving about 0.583 after one frame. Continuing from the 0.25
    // on screen would give 0.25 + 0.75/6 = 0.375.
    EXPECT_NEAR(f.bar.FillAmount(), 0.5f + 0.5f / 6.0f, 1e-3f);
    EXPECT_NEAR(f.fire.GetColor().a, START_ALPHA + (1.0f - START_ALPHA) / 6.0f, 1e-3f);
}

TEST(FeverProgressionUI, CurveValuesOutsideZeroToOneAreClampedEverywhere) {
    struct Case {
        float curveValue;
        float fill, fireAlpha, green;
    };
    // Unclamped, 1.7 would put the fill at 0.5 + 0.5 * 1.7 = 1.35 and green at -0.7. Clamped to 1
    // it gives the end look, and -0.4 clamped to 0 gives the start look.
    for (const Case c : {Case{1.7f, 1.0f, 1.0f, 0.0f}, Case{-0.4f, 0.5f, START_ALPHA, 1.0f}}) {
        FeverScene f;
        f.fever.ToSmokeMode();
        f.Finish();
        // Set after the smoke run has finished, so smoke ends normally and the constant curve
        // affects the fire transition alone.
        f.fever.SetFilter(Curve::Constant(c.curveValue));
        f.fever.ToFireMode();
        f.Frames(2);
        EXPECT_FLOAT_EQ(f.bar.FillAmount(), c.fill) << c.curveValue;
        EXPECT_FLOAT_EQ(f.fire.GetColor().a, c.fireAlpha) << c.curveValue;
        EXPECT_FLOAT_EQ(f.bar.GetColor().g, c.green) << c.curveValue;
        EXPECT_FLOAT_EQ(f.normal.GetColor().g, c.green) << c.curveValue;
    }
}

TEST(FeverProgressionUI, RestoreAfterAWinInFireEmptiesAtOnceAndKeepsTheBarRedUntilTheNextSmoke) {
    FeverScene f;
    f.fever.ToSmokeMode();
    f.Finish();
    f.fever.ToFireMode();
    f.Finish();
    f.fever.Restore();
    // No frame has run since Restore, so the reset has to happen inside the call itself.
    EXPECT_FLOAT_EQ(f.bar.FillAmount(), 0.0f);
    ExpectColor(f.bar.GetColor(), RED, "bar keeps its tint");
    ExpectColor(f.normal.GetColor(), WHITE, "normal icon");
    ExpectColor(f.smoke.GetColor(), {1, 1, 1, START_ALPHA}, "smoke icon");
    ExpectColor(f.fire.GetColor(), {1, 1, 1, START_ALPHA}, "fire icon");
    f.Frames(5);
    ExpectColor(f.bar.GetColor(), RED, "nothing repaints it meanwhile");

    f.fever.ToSmokeMode();
    // One frame is enough: smoke puts white on the bar from its start and does not blend out of
    // the red left there.
    f.Frames(1);
    ExpectColor(f.bar.GetColor(), WHITE, "the next smoke repaints it");
}

TEST(FeverProgressionUI, RestoreLeavesARunningTransitionToFinish) {
    FeverScene f;
    f.fever.ToSmokeMode();
    f.Frames(2);
    // Called at frame 2 of 6. Restore empties the bar but does not stop the run, whose next frames
    // write over the reset; the empty look lasts only if no transition is running.
    f.fever.Restore();
    EXPECT_FLOAT_EQ(f.bar.FillAmount(), 0.0f);
    EXPECT_TRUE(f.fever.IsInterpolating());
    f.Finish();
    EXPECT_FLOAT_EQ(f.bar.FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(f.smoke.GetColor().a, 1.0f);
}

TEST(FeverProgressionUI, UnsetPiecesAreNamedAndSkipped) {
    UiScene f;
    Image& bar = f.AddImage("Bar");
    FeverProgressionUI& fever = f.Element("HalfWiredFever").AddComponent<FeverProgressionUI>();
    fever.SetProgressBar(&bar);
    fever.SetDuration(0.1f);
    f.scene.Start();
    EXPECT_TRUE(f.ErrorMentions({"HalfWiredFever", "m_smokeImage"}));
    EXPECT_TRUE(f.ErrorMentions({"HalfWiredFever", "m_fireImage"}));
    // The three calls follow each other without a frame between, each having to pass over the
    // missing icons. The bar ends at 0, where the later transition leads; had smoke kept running
    // it would end at 0.5.
    fever.ToSmokeMode();
    fever.FireToNormalMode();
    fever.Restore();
    f.Frames(10);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);
}
}  // namespace
