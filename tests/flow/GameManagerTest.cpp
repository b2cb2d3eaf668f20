// Game manager: first entry before the first frame, its five edges, and the
// commands reaching the current state.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "support/TestEngine.h"

namespace {

// A game state that notes its entries, exits and commands, and may cast an
// event from its entry, as the real pre-game state does.
template <typename Base>
class Recording : public Base {
public:
    // Keeps the journal's address, not a copy, so several states write into one list in the order
    // things happen. The journal must outlive the state.
    Recording(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(&journal) {}
    // Replaces the real entry without calling it, so the state needs none of its usual wiring. The
    // note comes before the cast; otherwise the journal would show the exit ahead of the entry
    // that caused it.
    void OnEnter() override {
        Note("enter");
        if (castOnEnter) this->CastEvent(*castOnEnter);
    }
    void OnExit() override { Note("exit"); }
    void StartLevel() override { Note("start"); }
    void RetryLevel() override { Note("retry"); }
    void NextLevel() override { Note("next"); }

    // Null means the entry casts nothing. Set it before the scene starts, because the first state
    // is entered there.
    const AutomatonEvent* castOnEnter = nullptr;

private:
    // Writes entries such as "enter pre", the form the tests compare whole.
    void Note(const char* what) { m_journal->push_back(std::string(what) + " " + m_name); }
    std::string m_name;
    std::vector<std::string>* m_journal;
};

// A manager wired to four recording states on one object. Members are built in declaration order,
// so the scene and the journal must come before the components that use them. The scene is not
// started here, which lets a test change the wiring or set castOnEnter first.
struct ManagedFlow {
    TestEngine t;
    std::vector<std::string> journal;
    GameObject& object = t.scene.CreateObject("game");
    GameManager& manager = object.AddComponent<GameManager>();
    Recording<PreGameState>& pre = object.AddComponent<Recording<PreGameState>>("pre", journal);
    Recording<GameState>& game = object.AddComponent<Recording<GameState>>("game", journal);
    Recording<GameWonState>& won = object.AddComponent<Recording<GameWonState>>("won", journal);
    Recording<GameLostState>& lost = object.AddComponent<Recording<GameLostState>>("lost", journal);

    ManagedFlow() {
        manager.SetPreGameState(&pre);
        manager.SetGameState(&game);
        manager.SetGameWonState(&won);
        manager.SetGameLostState(&lost);
    }
    AGameManagerStateBase* Current() const { return manager.CurrentState(); }
};

// Starting the scene is enough to enter the first state; the frames after it must not enter it
// again.
TEST(GameManager, EntersThePreGameStateBeforeTheFirstFrame) {
    ManagedFlow f;
    f.t.scene.Start();
    EXPECT_EQ(f.Current(), &f.pre);
    EXPECT_EQ(f.journal, std::vector<std::string>{"enter pre"});
    f.t.Frames(3);
    EXPECT_EQ(f.journal, std::vector<std::string>{"enter pre"});
}

// The cast arrives while the manager is still inside the entry of its first state. The journal
// shows that the exit and the next entry still run in order, and that the manager does not fall
// back to pre afterwards.
TEST(GameManager, APreGameStateThatCastsAtOnceLeavesTheGameInGameState) {
    ManagedFlow f;
    f.pre.castOnEnter = &PreGameState::ONLEVELLOADED;
    f.t.scene.Start();
    EXPECT_EQ(f.Current(), &f.game);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"enter pre", "exit pre", "enter game"}));
}

// Every (state, event) pair: exactly the five edges move, every other cast
// fails after the exit and leaves the state as it was.
TEST(GameManager, MovesThroughExactlyItsFiveEdges) {
    struct Event {
        const char* name;
        const AutomatonEvent* token;
    };
    const std::vector<Event> events = {{"loaded", &PreGameState::ONLEVELLOADED},
                                       {"lost", &GameState::ONLEVELLOST},
                                       {"passed", &GameState::ONLEVELPASSED},
                                       {"retry", &GameLostState::ONRETRYLEVEL},
                                       {"next", &GameWonState::ONNEXTLEVEL}};
    struct From {
        const char* name;
        // Cast in order from the pre-game state; empty for "pre", where a started flow already
        // rests.
        std::vector<const AutomatonEvent*> path;  // how to get there from the start
    };
    const std::vector<From> states = {
        {"pre", {}},
        {"game", {&PreGameState::ONLEVELLOADED}},
        {"lost", {&PreGameState::ONLEVELLOADED, &GameState::ONLEVELLOST}},
        {"won", {&PreGameState::ONLEVELLOADED, &GameState::ONLEVELPASSED}},
    };
    // expected target per (state, event); "" means no edge
    const std::vector<std::vector<std::string>> targets = {
        //  loaded   lost    passed  retry   next
        {"game", "", "", "", ""},     // pre
        {"", "lost", "won", "", ""},  // game
        {"", "", "", "game", ""},     // lost
        {"", "", "", "", "pre"},      // won
    };
    // Each pair gets a new flow, so a cast that fails cannot affect the next pair.
    for (std::size_t s = 0; s < states.size(); ++s) {
        for (std::size_t e = 0; e < events.size(); ++e) {
            SCOPED_TRACE(std::string(states[s].name) + " + " + events[e].name);
            ManagedFlow f;
            f.t.scene.Start();
            for (const AutomatonEvent* step : states[s].path) f.Current()->CastEvent(*step);
            AGameManagerStateBase* before = f.Current();
            // Drops the notes of the start and the walk, leaving only what the cast under test
            // writes.
            f.journal.clear();
            // Rows follow `states` and columns follow `events`, so their orders must match:
            // targets[1][2] is "won", the game state on "passed".
            const std::string& target = targets[s][e];
            if (target.empty()) {
                // The edge is looked up after OnExit has run, so a refused cast leaves an exit
                // note with no entry, while the same state stays current.
                EXPECT_THROW(f.Current()->CastEvent(*events[e].token), std::out_of_range);
                EXPECT_EQ(f.Current(), before);
                EXPECT_EQ(f.journal, std::vector<std::string>{std::string("exit ") + states[s].name});
            } else {
                f.Current()->CastEvent(*events[e].token);
                EXPECT_EQ(f.journal, (std::vector<std::string>{std::string("exit ") + states[s].name,
                                                               "enter " + target}));
            }
        }
    }
}

TEST(GameManager, CommandsGoToTheCurrentStateOnly) {
    ManagedFlow f;
    f.t.scene.Start();
    // One continuous walk: each event is cast from the state the row before it reached, so the
    // rows cannot be reordered freely. The game state comes up twice, the second time by way of a
    // retry.
    const std::vector<std::pair<const AutomatonEvent*, std::string>> walk = {
        {nullptr, "pre"},
        {&PreGameState::ONLEVELLOADED, "game"},
        {&GameState::ONLEVELLOST, "lost"},
        {&GameLostState::ONRETRYLEVEL, "game"},
        {&GameState::ONLEVELPASSED, "won"},
    };
    for (const auto& [event, name] : walk) {
        SCOPED_TRACE(name);
        // The first row has no event because the start has already entered pre.
        if (event) f.Current()->CastEvent(*event);
        f.journal.clear();
        f.manager.StartLevel();
        f.manager.RetryLevel();
        f.manager.NextLevel();
        // Sent a second time to show that the earlier commands did not move the manager to another
        // state.
        f.manager.StartLevel();
        EXPECT_EQ(f.journal, (std::vector<std::string>{"start " + name, "retry " + name, "next " + name,
                                                       "start " + name}));
    }
}

// Looks for a part of a line, so a test need not spell out the whole logged message.
bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// States left unwired say what they miss, once each, and then do nothing.
TEST(GameManager, UnwiredStatesNameWhatTheyMissAndIgnoreEveryCommand) {
    // Uses the real states, since the recording ones replace the entries and commands under test.
    TestEngine t;
    GameObject& object = t.scene.CreateObject("game");
    GameManager& manager = object.AddComponent<GameManager>();
    PreGameState& pre = object.AddComponent<PreGameState>();
    GameState& game = object.AddComponent<GameState>();
    manager.SetPreGameState(&pre);
    manager.SetGameState(&game);
    manager.SetGameWonState(&object.AddComponent<GameWonState>());
    manager.SetGameLostState(&object.AddComponent<GameLostState>());
    t.scene.Start();
    // Cast by hand to bring the manager to the game state, where the commands are then sent.
    pre.CastEvent(PreGameState::ONLEVELLOADED);
    manager.StartLevel();
    manager.RetryLevel();
    manager.NextLevel();
    EXPECT_EQ(manager.CurrentState(), &game);
    // One message per state, including the won and lost states that were never entered; the three
    // commands add none.
    ASSERT_EQ(t.errors.size(), 4u);
    EXPECT_TRUE(Mentions(t.errors, "PreGameState: missing m_gameController, m_levelBuilder"));
    EXPECT_TRUE(Mentions(t.errors, "GameState: missing m_mainMenuWindow, m_gameController, m_audioManager"));
    EXPECT_TRUE(Mentions(t.errors, "GameWonState: missing m_gameWonWindow"));
    EXPECT_TRUE(Mentions(t.errors, "GameLostState: missing m_gameLostWindow"));
}

TEST(GameManager, MissingPartsAreLoggedNotFatal) {
    ManagedFlow f;
    // One missing state out of four is enough: the manager then enters no state, not even the
    // pre-game state that is set.
    f.manager.SetGameWonState(nullptr);
    // Sits on an object without a manager, so it has nothing to pass its events to.
    GameState& stray = f.t.scene.CreateObject("stray").AddComponent<GameState>();
    f.t.scene.Start();
    f.t.Frames(1);
    // With no current state the command has no receiver and must simply do nothing.
    f.manager.StartLevel();
    EXPECT_EQ(f.Current(), nullptr);
    EXPECT_TRUE(f.journal.empty());
    EXPECT_TRUE(Mentions(f.t.errors, "m_gameWonState is not set"));
    EXPECT_TRUE(Mentions(f.t.errors, "\"stray\": no GameManager"));
    // A missing manager is only logged at the start, but casting from such a state throws.
    EXPECT_THROW(stray.CastEvent(GameState::ONLEVELLOST), std::logic_error);
}

}  // namespace
