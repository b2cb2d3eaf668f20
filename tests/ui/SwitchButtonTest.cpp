// The sound and vibration switches: what they show at start, what they store, and clicks.
#include <gtest/gtest.h>

#include "feedback/FeedbackManager.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/AudioButton.h"
#include "ui/UiTestSupport.h"
#include "ui/VibrationButton.h"

namespace {
// Checks that the sound and vibration switches read their stored setting at start, show the
// matching picture and write changes back to the prefs. SwitchScene supplies a FeedbackManager and
// builds switches on UI elements; a test stores prefs, adds switches, starts the scene and then
// clicks. State is compared in up to three places: the switch's own IsOn, the sprite in its Image
// and the stored value, with the manager's flags checked too after clicks. The switches reach the
// prefs through the manager, so one without a manager stores nothing.
struct SwitchScene : UiScene {
    // Left blank because they are told apart only by address.
    Sprite onSprite, offSprite;
    FeedbackManager* feedback = &scene.CreateObject("Feedback").AddComponent<FeedbackManager>();

    // Adds the Image and the Button before the switch, which looks for both on its own object and
    // reports them if absent. Call it before the scene starts so that the wiring is in place;
    // withFeedback = false leaves the manager unset on purpose.
    template <typename T>
    T& AddSwitch(const char* name, bool withFeedback = true) {
        GameObject& o = Element(name);
        o.AddComponent<Image>();
        o.AddComponent<Button>();
        T& button = o.AddComponent<T>();
        button.SetOnStateSprite(&onSprite);
        button.SetOffStateSprite(&offSprite);
        if (withFeedback) button.SetFeedbackManager(feedback);
        return button;
    }
    // Reads the sprite from the Image and not from the switch's state, so a picture that lags
    // behind IsOn is caught.
    const Sprite* Shown(const ASwitchButton& button) const {
        return button.GetGameObject().GetComponent<Image>()->GetSprite();
    }
};

struct StoredCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool stored;   // a value is in the prefs before the start
    int value;     // that value
    bool shownOn;  // what the switch shows
    int written;   // what the prefs hold right after the start
};

// Carries just the parameter; the scene is made in the test body.
class SwitchAtStart : public ::testing::TestWithParam<StoredCase> {};

TEST_P(SwitchAtStart, ShowsTheStoredSettingAndWritesItBackNormalised) {
    const StoredCase c = GetParam();
    SwitchScene f;
    // The manager already exists at this point, so the cases pass only if the setting is read
    // later than its creation. Without a stored value the prefs stay empty, as on a first start.
    if (c.stored) {
        f.engine.prefs.SetInt(FeedbackManager::AUDIO, c.value);
        f.engine.prefs.SetInt(FeedbackManager::VIBR, c.value);
    }
    AudioButton& audio = f.AddSwitch<AudioButton>("Sound");
    VibrationButton& vibration = f.AddSwitch<VibrationButton>("Vibration");
    f.scene.Start();

    for (const ASwitchButton* button :
         {static_cast<const ASwitchButton*>(&audio), static_cast<const ASwitchButton*>(&vibration)}) {
        EXPECT_EQ(button->IsOn(), c.shownOn) << button->GetGameObject().Name();
        EXPECT_EQ(f.Shown(*button), c.shownOn ? &f.onSprite : &f.offSprite) << button->GetGameObject().Name();
    }
    // Checked separately because a read of an absent key could return a default that happens to
    // match.
    ASSERT_TRUE(f.engine.prefs.HasKey(FeedbackManager::AUDIO));
    ASSERT_TRUE(f.engine.prefs.HasKey(FeedbackManager::VIBR));
    EXPECT_EQ(f.engine.prefs.GetInt(FeedbackManager::AUDIO), c.written);
    EXPECT_EQ(f.engine.prefs.GetInt(FeedbackManager::VIBR), c.written);
}

// Only 1 counts as on. A stored 7 or -1 shows off and is rewritten as 0, while no value at all
// shows on and is written as 1.
INSTANTIATE_TEST_SUITE_P(Stored, SwitchAtStart,
                         ::testing::Values(StoredCase{"FirstStart", false, 0, true, 1},
                                           StoredCase{"On", true, 1, true, 1},
                                           StoredCase{"Off", true, 0, false, 0},
                                           StoredCase{"OddValue", true, 7, false, 0},
                                           StoredCase{"Negative", true, -1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SwitchButton, EachClickFlipsThePictureAndTheStoredSetting) {
    SwitchScene f;
    AudioButton& audio = f.AddSwitch<AudioButton>("Sound");
    VibrationButton& vibration = f.AddSwitch<VibrationButton>("Vibration");
    f.scene.Start();
    // Clicking the Button, not calling the switch, also tests that the switch bound itself to it
    // at the start.
    Button& soundButton = *audio.GetGameObject().GetComponent<Button>();

    soundButton.Click();
    EXPECT_FALSE(audio.IsOn());
    EXPECT_EQ(f.Shown(audio), &f.offSprite);
    EXPECT_EQ(f.engine.prefs.GetInt(FeedbackManager::AUDIO), 0);
    // The manager has to follow at once, since its flag and the stored value are separate things
    // to get wrong.
    EXPECT_FALSE(f.feedback->AudioEnabled());
    EXPECT_TRUE(f.feedback->VibrationEnabled()) << "the other switch is left alone";

    soundButton.Click();
    EXPECT_TRUE(audio.IsOn());
    EXPECT_EQ(f.Shown(audio), &f.onSprite);
    EXPECT_EQ(f.engine.prefs.GetInt(FeedbackManager::AUDIO), 1);

    // The same check the other way round: sound was switched back on above and must stay on.
    vibration.GetGameObject().GetComponent<Button>()->Click();
    EXPECT_FALSE(vibration.IsOn());
    EXPECT_EQ(f.engine.prefs.GetInt(FeedbackManager::VIBR), 0);
    EXPECT_TRUE(f.feedback->AudioEnabled());
}

TEST(SwitchButton, WritingTheSameStateStillStoresIt) {
    SwitchScene f;
    AudioButton& audio = f.AddSwitch<AudioButton>("Sound");
    f.scene.Start();
    // The switch is on and still believes so. A setter that returned early on an unchanged state
    // would leave the 5 in place, which the next start would read as off.
    f.engine.prefs.SetInt(FeedbackManager::AUDIO, 5);  // changed behind the button's back
    audio.SetIsOn(true);
    EXPECT_EQ(f.engine.prefs.GetInt(FeedbackManager::AUDIO), 1);
}

TEST(SwitchButton, MissingPiecesAreReportedByNameAndNothingBreaks) {
    SwitchScene f;
    // Has its Image and Button but no manager, the reverse of the bare switch below.
    AudioButton& unwired = f.AddSwitch<AudioButton>("LonelySound", false);
    GameObject& bare = f.Element("BareVibration");  // no Image, no Button
    VibrationButton& bareButton = bare.AddComponent<VibrationButton>();
    bareButton.SetFeedbackManager(f.feedback);
    f.scene.Start();

    EXPECT_TRUE(f.ErrorMentions({"LonelySound", "m_feedbackManager"}));
    EXPECT_TRUE(f.ErrorMentions({"BareVibration", "Image"}));
    EXPECT_TRUE(f.ErrorMentions({"BareVibration", "Button"}));
    // The scene does contain a manager, but an unwired switch must not find it by itself.
    EXPECT_FALSE(f.engine.prefs.HasKey(FeedbackManager::AUDIO)) << "nothing to write through";
    // Without a manager the flip has nowhere to go, so the switch stays on.
    unwired.SwitchState();
    EXPECT_TRUE(unwired.IsOn());
    EXPECT_TRUE(bareButton.IsOn()) << "still reads the stored setting";
    // The setting still flips to 0 without an Image or a Button: the picture and the click are
    // optional, the stored value is not.
    bareButton.SwitchState();
    EXPECT_EQ(f.engine.prefs.GetInt(FeedbackManager::VIBR), 0);
}
}  // namespace
