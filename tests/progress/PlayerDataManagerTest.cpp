// PlayerDataManager: scoring checkpoints and won levels, death, the load at creation and the saves at a win and at pause.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ball/BallTracker.h"
#include "ball/DeadState.h"
#include "control/IFireStateQuery.h"
#include "platform/misc/TempDataFolder.h"
#include "progress/PlayerDataManager.h"
#include "progress/SaveFileFixture.h"
#include "support/AllocationCounter.h"
#include "support/PostedAfterFrame.h"
#include "support/TestEngine.h"

namespace {

// Runs a PlayerDataManager in a headless scene and compares three views of it: the events it
// raises, the level, score and record it reports, and the bytes of "player.data" in a temporary
// folder. Most cases write a save first and then build the scene, because the load reads the file
// before any event is played. From there a case raises the static ball events or calls
// GoToNextLevel, standing in for the ball and the game flow. Those events are shared by the whole
// process, so a handler hears a raise from anywhere, in the order the handlers subscribed.
struct FireSwitch : IFireStateQuery {
    bool onFire = false;
    bool IsInFireState() const override { return onFire; }
};

// Hears the four events in one sequence; a score event also notes the record at that moment.
struct Heard : EventSubscriber {
    // Must be set before the scene starts: starting announces the score, and Score reads the
    // record through this pointer.
    const PlayerDataManager* manager = nullptr;
    std::vector<std::string> lines;

    Heard() {
        PlayerDataManager::OnCheckpointPassed.Subscribe<&Heard::Passed>(this);
        PlayerDataManager::OnPartialScoreUpdated.Subscribe<&Heard::Partial>(this);
        PlayerDataManager::OnScoreUpdated.Subscribe<&Heard::Score>(this);
        PlayerDataManager::OnLevelCompleted.Subscribe<&Heard::Completed>(this);
    }
    void Passed(int points) { lines.push_back("passed " + std::to_string(points)); }
    void Partial(int score) { lines.push_back("partial " + std::to_string(score)); }
    // The record is read inside the handler, which pins the order of a win: "score 34 record 12"
    // followed by a final record of 34 means the score is announced before the record is raised.
    void Score(int score) {
        lines.push_back("score " + std::to_string(score) + " record " + std::to_string(manager->Record()));
    }
    void Completed(int bonus) { lines.push_back("completed " + std::to_string(bonus)); }
};

// A headless scene holding one PlayerDataManager over a throw-away data folder.
struct Progress {
    TestEngine t;
    TempDataFolder folder;
    FireSwitch fire;
    Heard heard;
    PlayerDataManager* manager = nullptr;

    /// `saved`: the content of "player.data" before the scene starts (none: no file).
    explicit Progress(std::optional<std::vector<std::uint8_t>> saved = std::nullopt) {
        // The path has to be set and the file written before the manager exists, or the load would
        // look elsewhere or find nothing.
        t.engine.paths.SetPersistentDataPath(folder.Path());
        // An empty vector still writes a file of zero bytes, which counts as damaged; nullopt
        // leaves no file, which is an ordinary first start.
        if (saved) folder.Write("player.data", *saved);
        GameObject& object = t.scene.CreateObject("PlayerDataManager");
        manager = &object.AddComponent<PlayerDataManager>();
        // Set before the start, because a manager that starts without an automaton logs an error.
        manager->SetBallAutomaton(&fire);
        heard.manager = manager;
        t.scene.Start();
    }
    // The flag is set before the raise because the manager asks for the fire state while handling
    // the checkpoint. It keeps its value for later raises made without this helper.
    void Checkpoint(bool onFire) {
        fire.onFire = onFire;
        BallTracker::OnCheckpointPassed.Raise();
    }
    // Same order as the arguments of SaveFileBytes, so a case can use one layout for the file and
    // for the result.
    std::vector<int> Values() const { return {manager->Level(), manager->Score(), manager->Record()}; }
};

}  // namespace

TEST(PlayerDataManager, FirstStartHasLevelOneAndAnnouncesScoreZeroBeforeTheFirstFrame) {
    Progress p;
    EXPECT_EQ(p.Values(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(p.heard.lines, std::vector<std::string>{"score 0 record 0"});
    EXPECT_TRUE(p.t.warnings.empty());
    EXPECT_FALSE(p.folder.Exists("player.data"));  // loading writes nothing
}

TEST(PlayerDataManager, LoadsTheSavedProgressAndAnnouncesOnlyTheBankedScore) {
    Progress p(SaveFileBytes(7, 40, 55));
    EXPECT_EQ(p.Values(), (std::vector<int>{7, 40, 55}));
    EXPECT_EQ(p.heard.lines, std::vector<std::string>{"score 40 record 55"});
}

TEST(PlayerDataManager, ScoresCheckpointsBanksWinsAndWipesTheScoreOnDeath) {
    enum class End { Won, Died };
    struct Case {
        const char* name;
        std::vector<int> start;  // level, score, record in the save file
        std::vector<bool> fire;  // one checkpoint per entry: on fire or not
        End end;
        std::vector<std::string> heard;
        std::vector<int> after;  // level, score, record
    };
    // A plain checkpoint is worth the level, one on fire twice the level, and a win adds a bonus
    // of twice the level just finished. In the first case 4 + 4 + 8 = 16 points on a banked 10
    // give the partial 26; the bonus 8 makes 34, which passes the record of 12. A death takes the
    // banked score as well as the attempt's points, but leaves level and record.
    const std::vector<Case> cases = {
        {"won after plain, plain, fire",
         {4, 10, 12},
         {false, false, true},
         End::Won,
         {"passed 4", "partial 14", "passed 4", "partial 18", "passed 8", "partial 26", "completed 8",
          "score 34 record 12"},
         {5, 34, 34}},
        {"died after two checkpoints",
         {4, 10, 12},
         {false, false},
         End::Died,
         {"passed 4", "partial 14", "passed 4", "partial 18", "score 0 record 12"},
         {4, 0, 12}},
        {"fire doubles at level 3",
         {3, 0, 0},
         {false, true},
         End::Died,
         {"passed 3", "partial 3", "passed 6", "partial 9", "score 0 record 0"},
         {3, 0, 0}},
        {"won with no checkpoint still banks the bonus",
         {3, 0, 100},
         {},
         End::Won,
         {"completed 6", "score 6 record 100"},
         {4, 6, 100}},
        {"a score below the record leaves it",
         {2, 1, 10},
         {true},
         End::Won,
         {"passed 4", "partial 5", "completed 4", "score 9 record 10"},
         {3, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress p(SaveFileBytes(c.start[0], c.start[1], c.start[2]));
        // Drops the score line announced at the start, so that the expected lists begin with the
        // first checkpoint.
        p.heard.lines.clear();
        for (bool onFire : c.fire) p.Checkpoint(onFire);
        if (c.end == End::Won)
            p.manager->GoToNextLevel();
        else
            DeadState::OnPlayerDead.Raise();
        EXPECT_EQ(p.heard.lines, c.heard);
        EXPECT_EQ(p.Values(), c.after);
        // Both endings must clear the attempt's points; otherwise they would be counted again in
        // the next attempt.
        EXPECT_EQ(p.manager->CurrentLevelPoints(), 0);
    }
}

TEST(PlayerDataManager, TheNextAttemptStartsFromNothing) {
    Progress p(SaveFileBytes(4, 10, 12));
    p.Checkpoint(true);
    DeadState::OnPlayerDead.Raise();
    p.heard.lines.clear();
    // Before the death the partial was 10 + 8 = 18. A plain checkpoint now gives 4; a surviving
    // score would show as 14, and surviving points as 12.
    p.Checkpoint(false);
    EXPECT_EQ(p.heard.lines, (std::vector<std::string>{"passed 4", "partial 4"}));
}

TEST(PlayerDataManager, ListensOnlyWhileEnabledAndOnceAfterEveryEnable) {
    Progress p(SaveFileBytes(2, 0, 0));
    p.manager->GetGameObject().SetActive(false);
    p.Checkpoint(false);
    DeadState::OnPlayerDead.Raise();
    p.heard.lines.clear();
    p.Checkpoint(false);
    EXPECT_TRUE(p.heard.lines.empty());

    // Two enables around one disable would reveal a handler subscribed twice: "passed 2" would
    // come twice for one checkpoint. The partial of 2 also shows that the checkpoint raised just
    // before, while the object was off, added no points.
    p.manager->GetGameObject().SetActive(true);
    p.manager->GetGameObject().SetActive(false);
    p.manager->GetGameObject().SetActive(true);
    p.Checkpoint(false);
    EXPECT_EQ(p.heard.lines, (std::vector<std::string>{"passed 2", "partial 2"}));
}

namespace {
// Stands in for the ball: moves its fever one step per checkpoint on the same
// tracker event, re-subscribing whenever its object is switched on.
class FeverStandIn : public Component, public IFireStateQuery {
public:
    int steps = 0;  // 0 plain, 1 smoke, 2 and on fire
    // Resubscribing places this handler behind those already on the event, so after a switch off
    // and on the manager's handler runs first. The fever also starts again from plain.
    void OnEnable() override {
        steps = 0;
        BallTracker::OnCheckpointPassed.Resubscribe<&FeverStandIn::Step>(this);
    }
    void OnDisable() override { BallTracker::OnCheckpointPassed.Unsubscribe<&FeverStandIn::Step>(this); }
    bool IsInFireState() const override { return steps >= 2; }

private:
    void Step() { ++steps; }
};
}  // namespace

TEST(PlayerDataManager, ReadsTheFeverAsItStandsWhenItsHandlerRuns) {
    TestEngine t;
    TempDataFolder folder;
    t.engine.paths.SetPersistentDataPath(folder.Path());
    folder.Write("player.data", SaveFileBytes(5, 0, 0));
    // The ball is created before the manager on purpose: its handler then comes first on the
    // shared event, and the first half of the test depends on that.
    GameObject& ball = t.scene.CreateObject("Ball");
    FeverStandIn& fever = ball.AddComponent<FeverStandIn>();
    PlayerDataManager& manager = t.scene.CreateObject("PlayerDataManager").AddComponent<PlayerDataManager>();
    manager.SetBallAutomaton(&fever);
    Heard heard;
    heard.manager = &manager;
    t.scene.Start();
    heard.lines.clear();

    // First attempt: the ball subscribed first, so the checkpoint that lights the fire already scores double.
    BallTracker::OnCheckpointPassed.Raise();
    BallTracker::OnCheckpointPassed.Raise();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"passed 5", "partial 5", "passed 10", "partial 15"}));

    // After the ball is switched off and on, it hears the checkpoint last.
    DeadState::OnPlayerDead.Raise();
    ball.SetActive(false);
    ball.SetActive(true);
    heard.lines.clear();
    // The manager now reads the fever before the ball moves it, so it sees 0, 1 and 2 steps and
    // scores 5, 5 and 10. With the ball first, the second checkpoint would already have scored 10.
    for (int i = 0; i < 3; ++i) BallTracker::OnCheckpointPassed.Raise();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"passed 5", "partial 5", "passed 5", "partial 10",
                                                     "passed 10", "partial 20"}));
}

TEST(PlayerDataManager, PausingSavesLevelScoreAndRecordButNotTheAttemptsPoints) {
    Progress p(SaveFileBytes(4, 10, 12));
    p.Checkpoint(false);
    DeadState::OnPlayerDead.Raise();
    p.Checkpoint(true);  // unbanked: lost with the application
    p.t.scene.SetApplicationPaused(true);
    // The death set the score to 0, and the 8 points from the fire checkpoint belong to an
    // unfinished attempt, so neither the old 10 nor the 8 reaches the file.
    EXPECT_EQ(p.folder.Read("player.data"), SaveFileBytes(4, 0, 12));

    // With the file gone, a write on resuming would show as a new file. The second pause then has
    // to write it again although no value has changed since the first.
    std::filesystem::remove(p.folder / "player.data");
    p.t.scene.SetApplicationPaused(false);  // resuming writes nothing
    EXPECT_FALSE(p.folder.Exists("player.data"));
    p.t.scene.SetApplicationPaused(true);
    EXPECT_EQ(p.folder.Read("player.data"), SaveFileBytes(4, 0, 12));
}

// A phone may end the application without pausing it: a win is kept at once.
TEST(PlayerDataManager, AWonLevelIsWrittenAtOnceAndADeathWritesNothingNew) {
    Progress p(SaveFileBytes(4, 10, 12));
    p.Checkpoint(false);
    p.manager->GoToNextLevel();
    // Level 4 pays 4 for the checkpoint and 8 for the win: 10 + 4 + 8 = 22, which is also the new
    // record because it passes 12.
    EXPECT_EQ(p.folder.Read("player.data"), SaveFileBytes(5, 22, 22));

    // Removed so that a write caused by the death would be noticed by the file's existence alone.
    std::filesystem::remove(p.folder / "player.data");
    p.Checkpoint(false);
    DeadState::OnPlayerDead.Raise();  // the score is wiped in memory only, until a pause
    EXPECT_FALSE(p.folder.Exists("player.data"));
    p.t.scene.SetApplicationPaused(true);
    EXPECT_EQ(p.folder.Read("player.data"), SaveFileBytes(5, 0, 22));
}

// The browser's host runs a win's save in a task after the winning frame: the
// frame does not write it, and whatever comes first (the task, a pause, the
// scene's end) writes it once.
TEST(PlayerDataManager, AfterTheFrameTheWinsSaveIsWrittenByWhicheverComesFirstAndOnce) {
    enum class First { Task, Pause, SceneEnd };
    for (const First first : {First::Task, First::Pause, First::SceneEnd}) {
        SCOPED_TRACE(static_cast<int>(first));
        PostedAfterFrame later;  // outlives the scene
        Progress p(SaveFileBytes(4, 10, 12));
        // With an AfterFrame service registered, the win's save is posted to it; without one, as
        // in the test above, it is written before GoToNextLevel returns.
        p.t.engine.Register<AfterFrame>(&later);
        p.Checkpoint(false);
        p.manager->GoToNextLevel();
        EXPECT_EQ(p.folder.Read("player.data"), SaveFileBytes(4, 10, 12));  // not in the winning frame
        ASSERT_EQ(later.posted.size(), 1u);

        const std::filesystem::path save = p.folder / "player.data";
        switch (first) {
            case First::Task: later.RunPosted(); break;
            case First::Pause: p.t.scene.SetApplicationPaused(true); break;
            case First::SceneEnd:
                // The manager dies with its object, so p.manager must not be used from here on;
                // the checks below look at the file and the queue.
                p.t.scene.Destroy(*p.t.scene.Find("PlayerDataManager"));
                p.t.Frames(1);
                break;
        }
        EXPECT_EQ(p.folder.Read("player.data"), SaveFileBytes(5, 22, 22));
        EXPECT_TRUE(later.posted.empty()) << "the task is dropped once the save is written";
        // A task still queued, or a second write by the manager, would bring the deleted file back
        // when the queue is run.
        std::filesystem::remove(save);
        later.RunPosted();
        EXPECT_FALSE(std::filesystem::exists(save)) << "written twice";
    }
}

TEST(PlayerDataManager, AFailedSaveIsLoggedAndTheValuesWaitForTheNextSave) {
    Progress p(SaveFileBytes(2, 0, 0));
    // A directory under this name blocks the save before "player.data" is touched, which is why
    // the old file is still whole further down.
    std::filesystem::create_directory(p.folder / "player.data.tmp");  // the save cannot be written

    p.manager->GoToNextLevel();  // the win's save fails...
    p.t.scene.SetApplicationPaused(true);  // ...and so does the pause's
    ASSERT_EQ(p.t.errors.size(), 2u);
    EXPECT_NE(p.t.errors[0].find((p.folder / "player.data").string() + ": the save failed"),
              std::string::npos)
        << p.t.errors[0];
    EXPECT_EQ(p.folder.Read("player.data"), SaveFileBytes(2, 0, 0));
    // The win counts in memory even though it was not written: level 3, and the bonus of 2 x 2 = 4
    // as both score and record. The next save that succeeds carries these values.
    EXPECT_EQ(p.Values(), (std::vector<int>{3, 4, 4}));

    std::filesystem::remove(p.folder / "player.data.tmp");
    p.t.scene.SetApplicationPaused(true);
    EXPECT_EQ(p.folder.Read("player.data"), SaveFileBytes(3, 4, 4));
}

TEST(PlayerDataManager, ADamagedSaveStartsAfreshWithOneWarningAndKeepsTheFile) {
    // Overwrites bytes in place and never grows the file, so `at` plus the number of bytes must
    // stay within the 155 of the fixture.
    auto with = [](std::size_t at, std::vector<std::uint8_t> bytes) {
        std::vector<std::uint8_t> file = SaveFileBytes(6, 30, 40);
        std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
        return file;
    };
    std::vector<std::uint8_t> truncated = SaveFileBytes(6, 30, 40);
    // Cutting at 100 leaves bytes 0 to 99. The class name's length byte at 98 says 10, but only
    // the byte at 99 follows it, hence "only 1 are left".
    truncated.resize(100);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* problem;
    };
    // Each patch changes one byte and leaves the lengths intact, so the reader gets as far as the
    // check under test. Offset 9 in the class name is the last letter of "PlayerData", offset 4 in
    // the first member is the last letter of "Level", and the second type byte belongs to "Score".
    // The 0x7B of the last case is the opening brace of the JSON text.
    const std::vector<Case> cases = {
        {"zero length", {}, "cannot be read: byte 0: the data is empty"},
        {"truncated", truncated,
         "cannot be read: byte 98: the class name claims 10 bytes but only 1 are left"},
        {"wrong record", with(CLASS_RECORD_AT, {0x04}),
         "cannot be read: byte 93: record type 0x04 is not supported"},
        {"another class", with(CLASS_NAME_AT + 9, {'s'}), "holds a 'PlayerDats', not a 'PlayerData'"},
        {"another member", with(FIRST_MEMBER_NAME_AT + 4, {'k'}), "the 'PlayerData' has no member 'Level'"},
        {"another member type", with(PRIMITIVE_TYPES_AT + 1, {11}),
         "member 'Score' of the 'PlayerData' is a Single, not an Int32"},
        {"another format", Bytes("{\"level\": 6, \"score\": 30}"),
         "cannot be read: byte 0: the data does not begin with a header record (record type 0x7B)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress p(c.file);
        EXPECT_EQ(p.Values(), (std::vector<int>{1, 0, 0}));
        ASSERT_EQ(p.t.warnings.size(), 1u);
        EXPECT_EQ(p.t.warnings[0], (p.folder / "player.data").string() + ": " + c.problem +
                                       "; a copy is kept as player.data.bad");
        // Loading must leave the damaged file as it is; the copy is what survives once a later
        // save has replaced it.
        EXPECT_EQ(p.folder.Read("player.data"), c.file);
        EXPECT_EQ(p.folder.Read("player.data.bad"), c.file);

        p.t.scene.SetApplicationPaused(true);  // the next save replaces the file; the copy stays
        EXPECT_EQ(p.folder.Read("player.data"), SaveFileBytes(1, 0, 0));
        EXPECT_EQ(p.folder.Read("player.data.bad"), c.file);
    }
}

TEST(PlayerDataManager, ValuesNoPlayCanReachAreSetRightAndTheFileIsKept) {
    struct Case {
        std::vector<int> saved;
        std::vector<int> read;
    };
    // The level is raised to at least 1, the score to at least 0, and the record to at least the
    // score. So {-2, 7, -1} becomes {1, 7, 7}, while a record of 3 above a corrected score of 0
    // stays.
    const std::vector<Case> cases = {
        {{0, -5, 3}, {1, 0, 3}},
        {{-2, 7, -1}, {1, 7, 7}},
        {{6, 50, 20}, {6, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved[0]);
        const std::vector<std::uint8_t> file = SaveFileBytes(c.saved[0], c.saved[1], c.saved[2]);
        Progress p(file);
        EXPECT_EQ(p.Values(), c.read);
        ASSERT_EQ(p.t.warnings.size(), 1u);
        // rfind with position 0 can match only at the start, so this checks the beginning of the
        // message and leaves its remaining text open.
        EXPECT_EQ(p.t.warnings[0].rfind(
                      (p.folder / "player.data").string() + ": holds values no play can reach", 0),
                  0u)
            << p.t.warnings[0];
        EXPECT_EQ(p.folder.Read("player.data.bad"), file);
    }
}

TEST(PlayerDataManager, ScoresStayInRangeAtTheHighestLevel) {
    const int highest = std::numeric_limits<int>::max();
    Progress p(SaveFileBytes(highest, 0, 0));
    // Doubling 2147483647 does not fit an int, and neither does adding the second checkpoint, the
    // bonus or one more level. Each result must stop at the maximum instead of wrapping to a
    // negative number.
    p.Checkpoint(true);
    p.Checkpoint(true);
    p.manager->GoToNextLevel();
    EXPECT_EQ(p.Values(), (std::vector<int>{highest, highest, highest}));
    EXPECT_EQ(p.heard.lines.back(), "score 2147483647 record 0");
}

TEST(PlayerDataManager, WithoutABallAutomatonItSaysSoAndScoresSingle) {
    TestEngine t;
    TempDataFolder folder;
    t.engine.paths.SetPersistentDataPath(folder.Path());
    Heard heard;
    PlayerDataManager& manager = t.scene.CreateObject("PlayerDataManager").AddComponent<PlayerDataManager>();
    heard.manager = &manager;
    t.scene.Start();
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_NE(t.errors[0].find("no ball automaton"), std::string::npos);
    // The manager keeps working after the error: a checkpoint at level 1 scores 1, as if the ball
    // were not on fire.
    BallTracker::OnCheckpointPassed.Raise();
    EXPECT_EQ(heard.lines.back(), "partial 1");
}

TEST(PlayerDataManager, ScoringAllocatesNothing) {
    TestEngine t;
    TempDataFolder folder;
    t.engine.paths.SetPersistentDataPath(folder.Path());
    // No Heard here, since its handlers build strings and would add allocations of their own to
    // the count.
    FireSwitch fire;
    PlayerDataManager& manager = t.scene.CreateObject("PlayerDataManager").AddComponent<PlayerDataManager>();
    manager.SetBallAutomaton(&fire);
    t.scene.Start();

    // Opened after the start, so that loading and subscribing are not counted.
    alloc_count::Scope scope;
    BallTracker::OnCheckpointPassed.Raise();
    fire.onFire = true;
    BallTracker::OnCheckpointPassed.Raise();
    DeadState::OnPlayerDead.Raise();
    BallTracker::OnCheckpointPassed.Raise();
    EXPECT_EQ(scope.Count(), 0u);  // (a win writes the save file: not a per-frame path)
    EXPECT_EQ(manager.CurrentLevelPoints(), 2);  // on fire at level 1
}
