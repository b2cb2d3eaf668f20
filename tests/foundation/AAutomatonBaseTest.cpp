// State automaton: casts (nested, failed, self-loops), edge table rules, event identity.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/AAutomatonBase.h"
#include "support/TestEngine.h"

namespace {

// Drives a small state automaton and checks which state ends up current and what its states wrote
// to a shared journal. Each LampState appends its entries, exits and toggles there, and can send a
// cast back through its Lamp from inside its own entry, so one outer cast may cross several edges.
// The tests add edges, set the starting state and then cast; a cast made before a starting state
// is set throws.
class ILamp {
public:
    virtual void Toggle() = 0;

protected:
    // Protected and non-virtual, so an object cannot be deleted through an ILamp pointer.
    ~ILamp() = default;
};

class Lamp;

// A state that writes its entries and exits to a shared journal and may cast
// an event from inside its own entry.
class LampState : public Component, public IState, public ILamp {
public:
    LampState(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(&journal) {}
    void OnEnter() override;
    void OnExit() override { m_journal->push_back("exit " + m_name); }
    void OnUpdate() override {}
    void CastEvent(const AutomatonEvent& e) override;
    void Toggle() override { m_journal->push_back("toggle " + m_name); }

    const AutomatonEvent* castOnEnter = nullptr;
    Lamp* automaton = nullptr;

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
};

class Lamp : public AAutomatonBase<LampState, ILamp>, public ILamp {
public:
    using AAutomatonBase::AddEdge;
    // Assigns the state directly, with no exit or entry, so setting up a test leaves the journal
    // as it was.
    void SetInitial(LampState* s) { currentState = s; }
    void Toggle() override { currentState->Toggle(); }
};

void LampState::OnEnter() {
    m_journal->push_back("enter " + m_name);
    // Casts after the enter line is written, so a nested exit comes after its own enter. The
    // automaton must already have made this state current, or the inner cast would follow the
    // previous state's edges.
    if (castOnEnter) CastEvent(*castOnEnter);
}
void LampState::CastEvent(const AutomatonEvent& e) {
    automaton->CastEvent(e);
}

struct AutomatonTest : ::testing::Test {
    TestEngine t;
    std::vector<std::string> journal;
    GameObject& object = t.scene.CreateObject("lamp");
    Lamp& lamp = object.AddComponent<Lamp>();
    // Add stores pointers to journal and lamp, so both must be declared above the states to be
    // constructed first.
    LampState& off = Add("off");
    LampState& dim = Add("dim");
    LampState& on = Add("on");
    AutomatonEvent press{""};
    AutomatonEvent hold{""};  // same name, different event

    LampState& Add(const char* name) {
        LampState& s = object.AddComponent<LampState>(name, journal);
        s.automaton = &lamp;
        return s;
    }
};

TEST_F(AutomatonTest, AnEntryThatCastsMovesOnAtOnce) {
    lamp.AddEdge(&off, press, &dim);
    lamp.AddEdge(&dim, press, &on);
    lamp.SetInitial(&off);
    dim.castOnEnter = &press;

    lamp.CastEvent(press);
    // The inner cast's result must survive the return of the outer one: writing dim as current
    // again after its entry would undo the move to on.
    EXPECT_EQ(lamp.CurrentState(), &on);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit off", "enter dim", "exit dim", "enter on"}));

    // Commands reach whichever state is current.
    journal.clear();
    lamp.Toggle();
    EXPECT_EQ(journal, std::vector<std::string>{"toggle on"});
}

TEST_F(AutomatonTest, ASelfLoopExitsThenEntersTheSameState) {
    lamp.AddEdge(&on, press, &on);
    lamp.SetInitial(&on);
    lamp.CastEvent(press);
    lamp.CastEvent(press);
    EXPECT_EQ(lamp.CurrentState(), &on);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit on", "enter on", "exit on", "enter on"}));
}

// A cast without an edge runs the exit, throws, and leaves the state as it was.
TEST_F(AutomatonTest, ACastWithoutAnEdgeExitsThrowsAndStays) {
    lamp.AddEdge(&off, press, &on);
    struct Case {
        const char* name;
        LampState* from;
        const AutomatonEvent* ev;
    };
    for (const Case& c :
         {Case{"same name, other event", &off, &hold}, Case{"state without edges", &dim, &press}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        lamp.SetInitial(c.from);
        EXPECT_THROW(lamp.CastEvent(*c.ev), std::out_of_range);
        EXPECT_EQ(lamp.CurrentState(), c.from);
        // Stops here on a wrong size, because journal[0] needs an entry. The rfind from position 0
        // below is a prefix test.
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_EQ(journal[0].rfind("exit ", 0), 0u);
    }
}

TEST_F(AutomatonTest, EdgesAreNeverReplaced) {
    lamp.AddEdge(&off, press, &dim);
    lamp.AddEdge(&off, hold, &on);
    // Start state and event together form the key, so a new target does not make this a different
    // edge.
    EXPECT_THROW(lamp.AddEdge(&off, press, &on), std::invalid_argument);
    EXPECT_THROW(lamp.AddEdge(nullptr, press, &on), std::invalid_argument);
    EXPECT_THROW(lamp.AddEdge(&dim, press, nullptr), std::invalid_argument);

    lamp.SetInitial(&off);
    lamp.CastEvent(press);
    EXPECT_EQ(lamp.CurrentState(), &dim);  // the first edge stayed
    lamp.SetInitial(&off);
    lamp.CastEvent(hold);
    EXPECT_EQ(lamp.CurrentState(), &on);  // and the other event of the same state too
}

TEST_F(AutomatonTest, BadEventsAndCastsBeforeTheInitialStateAreRefused) {
    EXPECT_THROW(AutomatonEvent(static_cast<const char*>(nullptr)), std::invalid_argument);
    EXPECT_EQ(AutomatonEvent("").Name(), "");
    EXPECT_FALSE(press == hold);
    EXPECT_TRUE(press == press);

    lamp.AddEdge(&off, press, &on);
    // The edge for off exists, so what is missing here is a current state, and no exit runs.
    EXPECT_THROW(lamp.CastEvent(press), std::logic_error);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
