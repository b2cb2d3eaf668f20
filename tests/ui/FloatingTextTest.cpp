// Floating "+N" texts: what they show, their slide and fade, and the pool they come from.
#include <gtest/gtest.h>

#include "platform/core/Prefab.h"
#include "progress/PlayerDataManager.h"
#include "ui/FloatingTextManager.h"
#include "ui/TextAnimator.h"
#include "ui/UiTestSupport.h"

namespace {
constexpr Color GOLD{1.0f, 0.8f, 0.2f, 1.0f};
constexpr int FRAMES = 30;  // slide time 0.5 s

// Tests raise PlayerDataManager's static events and the manager answers by taking a text from its
// pool, so no test calls the manager to show anything. Pool order is stable, which lets Text,
// Label and Y address a text by index.
struct PopupScene : UiScene {
    GameObject& anchor = Element("Spawn");
    FloatingTextManager& manager = Element("Popups").AddComponent<FloatingTextManager>();
    Curve slide = Curve::Linear();

    explicit PopupScene(Curve slideFilter = Curve::Linear()) : slide(std::move(slideFilter)) {
        // The spawn point is away from the origin, so the heights 0 to 120 below are told apart as
        // local to it, not to the canvas.
        anchor.GetTransform().SetLocalPosition({0.0f, 300.0f, 0.0f});
        manager.SetSpawnPoint(&anchor.GetTransform());
        manager.SetStartingY(0);
        manager.SetTargetY(120);
        // The builder captures this and reads slide when it runs, so the fixture must stay alive
        // and in place for as long as texts can be built.
        Prefab<TextAnimator> prefab(scene, "Popup", [this](GameObject& o) -> TextAnimator& {
            o.AddComponent<RectTransform>();
            o.AddComponent<TextLabel>();
            TextAnimator& text = o.AddComponent<TextAnimator>();
            text.SetColor(GOLD);
            text.SetSlideTime(0.5f);
            text.SetSlideFilter(slide);
            // Runs from 1 down to 0, so the opacity falls while the text rises.
            text.SetAlphaFilter(Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
            return text;
        });
        // A far-off position on purpose: if it carried over to a clone, the check for local (0, 0,
        // 0) in the first test would fail.
        prefab.position = {999.0f, 999.0f,
                           0.0f};  // a clone keeps only its local placement under the spawn point
        prefab.active = false;
        manager.SetTextAnimatorPrefab(prefab);
        scene.Start();
    }
    // at() throws when no such text was made, so a missing popup fails the test instead of reading
    // past the pool.
    TextAnimator& Text(std::size_t i) const { return *manager.Pool().at(i); }
    const TextLabel& Label(std::size_t i) const { return *Text(i).GetGameObject().GetComponent<TextLabel>(); }
    float Y(std::size_t i) const { return Text(i).GetTransform().LocalPosition().y; }
};

TEST(FloatingText, ACheckpointShowsItsPointsRisingAndFadingThenTheTextIsFree) {
    PopupScene f;
    PlayerDataManager::OnCheckpointPassed.Raise(6);
    ASSERT_EQ(f.manager.Pool().size(), 1u);
    TextAnimator& text = f.Text(0);
    EXPECT_EQ(f.Label(0).Text(), "+6");
    EXPECT_TRUE(text.IsAnimating());
    EXPECT_TRUE(text.GetGameObject().ActiveSelf());
    EXPECT_EQ(text.GetTransform().Parent(), &f.anchor.GetTransform());
    EXPECT_EQ(text.GetTransform().LocalPosition(), glm::vec3(0.0f, 0.0f, 0.0f));
    ExpectColor(f.Label(0).GetColor(), GOLD, "first frame");

    // Half of the 30 frames: y is 0.5 * 120 = 60 and the opacity 1 - 0.5 = 0.5.
    f.Frames(FRAMES / 2);
    EXPECT_NEAR(f.Y(0), 60.0f, 0.5f);
    EXPECT_NEAR(f.Label(0).GetColor().a, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(f.Label(0).GetColor().r, GOLD.r) << "only the opacity fades";

    // One frame past the slide's 30, on which the text is switched off. Its position is left at
    // the end point until the text is used again.
    f.Frames(FRAMES / 2 + 1);
    EXPECT_FALSE(text.IsAnimating());
    EXPECT_FALSE(text.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(f.Y(0), 120.0f);
}

TEST(FloatingText, AWonLevelShowsItsBonusAndTheNextTextReusesTheFreeOne) {
    PopupScene f;
    PlayerDataManager::OnLevelCompleted.Raise(8);
    EXPECT_EQ(f.Label(0).Text(), "+8");
    // Two frames beyond the slide, so the text is free before the next event; raised earlier, the
    // event would need a second text.
    f.Frames(FRAMES + 2);
    PlayerDataManager::OnCheckpointPassed.Raise(12);
    ASSERT_EQ(f.manager.Pool().size(), 1u);
    EXPECT_EQ(f.Label(0).Text(), "+12");
    // The first run faded this label to opacity 0, so a reused text that kept its old colour would
    // be invisible.
    ExpectColor(f.Label(0).GetColor(), GOLD, "colour given again at the start");
}

TEST(FloatingText, SimultaneousTextsMoveTogetherAndThePoolKeepsTheLargestBurst) {
    PopupScene f;
    // No frame runs between the three events, so no text is free and the pool has to grow to
    // three.
    PlayerDataManager::OnCheckpointPassed.Raise(2);
    PlayerDataManager::OnCheckpointPassed.Raise(4);
    PlayerDataManager::OnLevelCompleted.Raise(6);
    ASSERT_EQ(f.manager.Pool().size(), 3u);
    EXPECT_EQ(f.Label(0).Text(), "+2");
    EXPECT_EQ(f.Label(1).Text(), "+4");
    EXPECT_EQ(f.Label(2).Text(), "+6");
    for (int frame = 0; frame < 10; ++frame) {
        f.Frames(1);
        EXPECT_FLOAT_EQ(f.Y(0), f.Y(1));
        EXPECT_FLOAT_EQ(f.Y(1), f.Y(2));
    }
    // 40 frames in all since the burst, so the three texts are free again.
    f.Frames(FRAMES);
    for (int i = 0; i < 3; ++i) {
        PlayerDataManager::OnCheckpointPassed.Raise(1);
        f.Frames(FRAMES + 2);
    }
    EXPECT_EQ(f.manager.Pool().size(), 3u) << "never shrinks, never grows past the burst";
    EXPECT_EQ(f.Label(0).Text(), "+1") << "single texts reuse the first one added";
    // Still the burst's text, which shows that the single events did not go round the pool.
    EXPECT_EQ(f.Label(1).Text(), "+4");
}

TEST(FloatingText, SlideCurvesLeavingZeroToOneStayOnTheSegment) {
    struct Case {
        float curveValue;
        float y;
    };
    // Unclamped, 1.6 would put the text at 192 and -1 at -120, both off the path from 0 to 120.
    for (const Case c : {Case{1.6f, 120.0f}, Case{-1.0f, 0.0f}}) {
        PopupScene f(Curve::Constant(c.curveValue));
        PlayerDataManager::OnCheckpointPassed.Raise(3);
        f.Frames(5);
        EXPECT_FLOAT_EQ(f.Y(0), c.y) << c.curveValue;
    }
}

TEST(FloatingText, ADisabledManagerShowsNothingAndFreesTextsCutShort) {
    PopupScene f;
    PlayerDataManager::OnCheckpointPassed.Raise(5);
    f.Frames(5);
    // Frame 5 of 30, so the text is cut off mid-slide and has to be freed by the manager's
    // shutdown, not by the end of its run.
    f.manager.GetGameObject().SetActive(false);  // its routines end with it
    TextAnimator& text = f.Text(0);
    EXPECT_FALSE(text.IsAnimating());
    EXPECT_FALSE(text.GetGameObject().ActiveSelf()) << "not left half-way on screen";

    // The pool has a free text, so nothing animating here means that a disabled manager does not
    // react to the event.
    PlayerDataManager::OnCheckpointPassed.Raise(5);
    EXPECT_EQ(f.manager.Pool().size(), 1u);
    EXPECT_FALSE(text.IsAnimating());

    f.manager.GetGameObject().SetActive(true);
    PlayerDataManager::OnCheckpointPassed.Raise(7);
    EXPECT_EQ(f.manager.Pool().size(), 1u);
    EXPECT_EQ(f.Label(0).Text(), "+7");
    // The event is static and outlives each scene, so this count would also show a manager from an
    // earlier test that was still subscribed. A double subscription would show each score twice.
    EXPECT_EQ(PlayerDataManager::OnCheckpointPassed.Count(), 1u) << "subscribed once after re-enabling";
}

TEST(FloatingText, WithoutATemplateThePointsAreDroppedAndTheFaultNamed) {
    UiScene f;
    FloatingTextManager& manager = f.Element("BarePopups").AddComponent<FloatingTextManager>();
    f.scene.Start();
    // With no template to clone, the event has to pass without adding an entry to the pool.
    PlayerDataManager::OnCheckpointPassed.Raise(4);
    EXPECT_TRUE(manager.Pool().empty());
    EXPECT_TRUE(f.ErrorMentions({"BarePopups", "m_textAnimatorPrefab"}));
    EXPECT_TRUE(f.ErrorMentions({"BarePopups", "m_spawnPoint"}));
}
}  // namespace
