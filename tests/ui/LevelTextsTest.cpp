// The in-game header (level numbers, completion bar, score) and the win window's texts.
#include <gtest/gtest.h>

#include "ball/BallTracker.h"
#include "progress/PlayerDataManager.h"
#include "ui/GameWonUI.h"
#include "ui/LevelProgressionUI.h"
#include "ui/UiTestSupport.h"

namespace {
// Checks that the header and the win window turn numbers and events into the right label texts and
// bar fill. HeaderScene wires the labels and the bar to a LevelProgressionUI and then starts the
// scene, after which the tests call the header or raise the score and progress events it
// subscribes to. GameWonUI listens to nothing here and is filled by a direct SetMessage call. The
// last test leaves out all wiring and expects errors naming the empty fields in place of a crash.
struct HeaderScene : UiScene {
    TextLabel& current = AddLabel("Current");
    TextLabel& next = AddLabel("Next");
    TextLabel& score = AddLabel("Score");
    Image& bar = AddImage("Bar");
    LevelProgressionUI& header = Element("Header").AddComponent<LevelProgressionUI>();

    HeaderScene() {
        // A known starting point: an empty bar lets a test tell an ignored event from a handled
        // one.
        bar.SetType(ImageType::Filled);
        bar.SetFillAmount(0.0f);
        header.SetCurrentLevelLabel(&current);
        header.SetNextLevelLabel(&next);
        header.SetProgressBar(&bar);
        header.SetScoreLabel(&score);
        // Comes after the wiring, since references still unset at the start are reported as
        // errors.
        scene.Start();
    }
};

TEST(LevelProgressionUI, ShowsTheLevelAndTheNextOne) {
    HeaderScene f;
    // The step from 9 to 10 adds a digit. At 2147483647, the largest int, adding one would
    // overflow, so the next label repeats the number.
    for (const auto& [level, shown, following] :
         {std::tuple{9, "9", "10"}, std::tuple{1, "1", "2"}, std::tuple{120, "120", "121"},
          std::tuple{2147483647, "2147483647", "2147483647"}}) {  // the last level has no next
        // One header serves all the cases, so each call must replace the texts of the one before.
        f.header.SetCurrentLevel(level);
        EXPECT_EQ(f.current.Text(), shown);
        EXPECT_EQ(f.next.Text(), following);
    }
}

TEST(LevelProgressionUI, ScoreFollowsBothScoreEventsAndTheBarFollowsTheTracker) {
    HeaderScene f;
    PlayerDataManager::OnScoreUpdated.Raise(14);  // loaded before the first frame
    EXPECT_EQ(f.score.Text(), "14");
    // Both events write the same label and the latest one wins, which is also how the score can go
    // back down to 0.
    PlayerDataManager::OnPartialScoreUpdated.Raise(26);
    EXPECT_EQ(f.score.Text(), "26");
    PlayerDataManager::OnScoreUpdated.Raise(0);  // a death
    EXPECT_EQ(f.score.Text(), "0");

    BallTracker::OnCompletitionProgressUpdated.Raise(0.4f);
    EXPECT_FLOAT_EQ(f.bar.FillAmount(), 0.4f);
    BallTracker::OnCompletitionProgressUpdated.Raise(1.3f);  // the tracker does not cap it
    EXPECT_FLOAT_EQ(f.bar.FillAmount(), 1.0f);
    BallTracker::OnCompletitionProgressUpdated.Raise(0.0f);  // a new attempt
    EXPECT_FLOAT_EQ(f.bar.FillAmount(), 0.0f);
}

TEST(LevelProgressionUI, FollowsNothingWhileDisabledAndSubscribesOnceWhenBack) {
    HeaderScene f;
    // Disabled after the start, so the header has to drop the subscriptions it already holds; the
    // label stays empty and the bar at 0.
    f.header.SetEnabled(false);
    PlayerDataManager::OnPartialScoreUpdated.Raise(26);
    BallTracker::OnCompletitionProgressUpdated.Raise(0.5f);
    EXPECT_EQ(f.score.Text(), "");
    EXPECT_FLOAT_EQ(f.bar.FillAmount(), 0.0f);

    // On, off and on again: a header that did not unsubscribe when disabled would be left with
    // more than one handler per event.
    f.header.SetEnabled(true);
    f.header.SetEnabled(false);
    f.header.SetEnabled(true);
    // The events are shared by the whole program, so a count of 1 also needs the scenes of earlier
    // tests to have let go of theirs.
    EXPECT_EQ(PlayerDataManager::OnScoreUpdated.Count(), 1u);
    EXPECT_EQ(PlayerDataManager::OnPartialScoreUpdated.Count(), 1u);
    EXPECT_EQ(BallTracker::OnCompletitionProgressUpdated.Count(), 1u);
}

TEST(GameWonUI, FillsTheCompletedLineTheScoreAndTheRecord) {
    UiScene f;
    TextLabel& message = f.AddLabel("Message");
    TextLabel& score = f.AddLabel("Score");
    TextLabel& record = f.AddLabel("Record");
    GameWonUI& won = f.Element("Won").AddComponent<GameWonUI>();
    won.SetWonMessageLabel(&message);
    won.SetScoreLabel(&score);
    won.SetRecordLabel(&record);
    f.scene.Start();

    // The arguments are the level, the score and the record, in that order.
    won.SetMessage(3, 120, 150);
    EXPECT_EQ(message.Text(), "Level 3 COMPLETED!");
    EXPECT_EQ(score.Text(), "120");
    EXPECT_EQ(record.Text(), "150");
    // The second call must overwrite the first, here with a two-digit level and the longest
    // positive int.
    won.SetMessage(10, 0, 2147483647);
    EXPECT_EQ(message.Text(), "Level 10 COMPLETED!");
    EXPECT_EQ(record.Text(), "2147483647");
}

TEST(LevelTexts, UnsetLabelsAreNamedAndSkipped) {
    UiScene f;
    LevelProgressionUI& header = f.Element("BareHeader").AddComponent<LevelProgressionUI>();
    GameWonUI& won = f.Element("BareWon").AddComponent<GameWonUI>();
    f.scene.Start();
    // From here to SetMessage, each call or event reaches a component without labels and must
    // simply return.
    header.SetCurrentLevel(4);
    PlayerDataManager::OnScoreUpdated.Raise(3);
    BallTracker::OnCompletitionProgressUpdated.Raise(0.5f);
    won.SetMessage(1, 2, 3);
    // The object name has to be in the same error line as the field, because m_score occurs in
    // both components.
    for (const char* field : {"m_currentLevel", "m_nextLevel", "m_progressBar", "m_score"})
        EXPECT_TRUE(f.ErrorMentions({"BareHeader", field})) << field;
    for (const char* field : {"m_wonMessage", "m_score", "m_record"})
        EXPECT_TRUE(f.ErrorMentions({"BareWon", field})) << field;
}
}  // namespace
