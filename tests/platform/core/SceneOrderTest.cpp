// The start-up order, the frame order and the activity cascade.
#include <gtest/gtest.h>

#include <functional>

#include "HookRecorder.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "support/TestEngine.h"

namespace {
using Lines = std::vector<std::string>;

// Runs small scenes frame by frame and compares the order of the hooks that ran with a list
// written out by hand. A scenario's `act` builds objects, starts the scene and runs frames, while
// recorders on the objects and in a frame system add "who.hook" lines to one shared Journal. The
// parameterised test then compares the whole journal with the expected list, so a missing, extra
// or misplaced line fails it. Scenarios concerned with a later moment clear the journal once the
// scene has started. The tests after the suite use the same engine for prefab clones, component
// lookup and references to destroyed objects.
class SystemRecorder : public FrameSystem {
public:
    /// A system that plans `steps` physics steps a frame.
    explicit SystemRecorder(Journal& j, int steps = 1) : m_journal(&j), m_steps(steps) {}
    // The scene repeats input, EarlyUpdate and physics this many times in a frame, but a plan of 0
    // still gives one pass, as the scenario without a step expects.
    int PlanSteps(Scene&) override { return m_steps; }
    void PollInput(Scene& scene) override {
        // The tick goes into the line itself, so a list can tell the input of the first step
        // ("PollInput@1") from that of the second ("PollInput@2").
        const std::string hook = "PollInput@" + std::to_string(scene.GetEngine().clock.StepTick());
        m_journal->Add("sys", hook.c_str());
    }
    void StepPhysics(Scene&) override { m_journal->Add("sys", "StepPhysics"); }
    void Render(Scene&) override { m_journal->Add("sys", "Render"); }
    void RenderOverlay(Scene&) override { m_journal->Add("sys", "RenderOverlay"); }
    void EndFrame(Scene&) override { m_journal->Add("sys", "EndFrame"); }

private:
    // Not owned: the journal has to outlive the recorder.
    Journal* m_journal;
    int m_steps;
};

// One case of the suite. `name` also becomes the gtest case name, so it must be unique and made of
// letters, digits or underscores. `expected` is the whole journal as `act` leaves it.
struct Scenario {
    const char* name;
    std::function<void(TestEngine&, Journal&)> act;
    Lines expected;
};

class SceneOrder : public ::testing::TestWithParam<Scenario> {};

TEST_P(SceneOrder, HooksArriveInOrder) {
    Journal journal;  // outlives the scene, which reports OnDisable when it goes
    TestEngine t;
    GetParam().act(t, journal);
    // Compared while the scene is still alive, so the OnDisable lines of its teardown are not part
    // of any expected list.
    EXPECT_EQ(journal.lines, GetParam().expected);
}

// Uses `who` both as the object's name, which Find looks up, and as the prefix of its journal
// lines. Without a parent the object stands at the top of the hierarchy. It returns the object
// rather than the recorder, so that a scenario can deactivate or reparent it.
GameObject& WithRecorder(TestEngine& t, Journal& j, const std::string& who, Transform* parent = nullptr) {
    GameObject& o = t.scene.CreateObject(who, parent);
    o.AddComponent<HookRecorder>(j, who);
    return o;
}

/// Logs its Update and then runs `act` (which may send others out of or back into the walk).
class Updater : public Component {
public:
    Updater(Journal& journal, std::string who) : m_journal(&journal), m_who(std::move(who)) {}
    std::function<void()> act;
    void Update() override {
        // Logged before `act` runs, so the caller's line stands ahead of the lines of those it
        // brings back into the walk.
        m_journal->Add(m_who, "Update");
        // Calling an empty std::function throws, and an Updater without an `act` is the usual case
        // here.
        if (act) act();
    }

private:
    Journal* m_journal;
    std::string m_who;
};

/// Logs its EarlyUpdate and Update.
class EarlyRecorder : public Component {
public:
    explicit EarlyRecorder(Journal& journal) : m_journal(&journal) {}
    void EarlyUpdate() override { m_journal->Add("early", "EarlyUpdate"); }
    void Update() override { m_journal->Add("early", "Update"); }

private:
    Journal* m_journal;
};

// Returns the component, not the object, because the scenarios switch its updating and set its
// `act`.
Updater& WithUpdater(TestEngine& t, Journal& j, const std::string& who) {
    return t.scene.CreateObject(who).AddComponent<Updater>(j, who);
}

INSTANTIATE_TEST_SUITE_P(
    Core, SceneOrder,
    ::testing::Values(
        Scenario{"StartUpIsAwakeAllThenEnableAllThenStartAll",
                 [](TestEngine& t, Journal& j) {
                     // Two objects are needed: with one alone, a scene that ran all three hooks
                     // object by object would give the same list.
                     WithRecorder(t, j, "a");
                     WithRecorder(t, j, "b");
                     t.scene.Start();
                 },
                 {"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable", "a.Start", "b.Start"}},
        Scenario{"InactiveObjectIsAwokenButNotEnabledOrStarted",
                 [](TestEngine& t, Journal& j) {
                     // Deactivated before the start, so the object has never been enabled and owes
                     // no OnDisable either.
                     WithRecorder(t, j, "a").SetActive(false);
                     t.scene.Start();
                     // The frame shows that Start and the frame hooks are held back as well, not
                     // merely late.
                     t.Frames(1);
                 },
                 {"a.Awake"}},
        Scenario{"OneFrameRunsSystemsAndHooksInTheirPlaces",
                 [](TestEngine& t, Journal& j) {
                     SystemRecorder sys(j);  // the scene is not run again after this scenario
                     t.scene.AddSystem(sys);
                     WithRecorder(t, j, "a");
                     t.scene.Start();
                     // Drops the Awake, OnEnable and Start lines, so the list begins with the
                     // first frame.
                     j.lines.clear();
                     t.Frames(1);
                     // Called between two frames, so the full second frame shows that the request
                     // alone silences nothing.
                     t.scene.Destroy(*t.scene.Find("a"));
                     t.Frames(1);
                 },
                 {"sys.PollInput@1", "sys.StepPhysics", "a.Update", "a.LateUpdate", "sys.Render", "a.OnGUI",
                  "sys.RenderOverlay", "a.OnPostRender", "sys.EndFrame",
                  // second frame: destroyed at the end of the frame, after its last hooks
                  "sys.PollInput@2", "sys.StepPhysics", "a.Update", "a.LateUpdate", "sys.Render", "a.OnGUI",
                  "sys.RenderOverlay", "a.OnPostRender", "sys.EndFrame", "a.OnDisable", "a.OnDestroy"}},
        Scenario{"EarlyUpdateComesAfterTheInputAndBeforeThePhysics",
                 [](TestEngine& t, Journal& j) {
                     SystemRecorder sys(j);  // the scene is not run again after this scenario
                     t.scene.AddSystem(sys);
                     // HookRecorder leaves no EarlyUpdate line in the frame above, so this hook
                     // needs a recorder of its own. It logs nothing at start-up, which is why the
                     // journal need not be cleared.
                     t.scene.CreateObject("early").AddComponent<EarlyRecorder>(j);
                     t.scene.Start();
                     t.Frames(1);
                 },
                 {"sys.PollInput@1", "early.EarlyUpdate", "sys.StepPhysics", "early.Update", "sys.Render",
                  "sys.RenderOverlay", "sys.EndFrame"}},
        // A frame of a 30 Hz display takes two steps: each reads the input of its own tick first.
        // One at 144 Hz may take none: the input, EarlyUpdate and the (empty) step still come once.
        Scenario{"EachStepOfALongFrameReadsTheInputOfItsOwnTick",
                 [](TestEngine& t, Journal& j) {
                     // The number of passes comes from this plan of two; the frame time set below
                     // matches it with two steps of 1/60 s. EarlyUpdate belongs to the step and
                     // comes twice, while Update belongs to the frame and comes once, after the
                     // last step.
                     SystemRecorder two(j, 2);  // the scene is not run again after this scenario
                     t.scene.AddSystem(two);
                     t.scene.CreateObject("early").AddComponent<EarlyRecorder>(j);
                     t.engine.clock.SetFixedFrameDelta(2.0f / 60.0f);
                     t.scene.Start();
                     t.Frames(1);
                 },
                 {"sys.PollInput@1", "early.EarlyUpdate", "sys.StepPhysics", "sys.PollInput@2", "early.EarlyUpdate",
                  "sys.StepPhysics", "early.Update", "sys.Render", "sys.RenderOverlay", "sys.EndFrame"}},
        Scenario{"AFrameWithoutAStepStillReadsTheInputOnce",
                 [](TestEngine& t, Journal& j) {
                     // With a plan of 0 the list is the same as for one step: input and
                     // EarlyUpdate must not be lost on a frame too short for physics.
                     SystemRecorder none(j, 0);  // the scene is not run again after this scenario
                     t.scene.AddSystem(none);
                     t.scene.CreateObject("early").AddComponent<EarlyRecorder>(j);
                     t.engine.clock.SetFixedFrameDelta(1.0f / 144.0f);
                     t.scene.Start();
                     t.Frames(1);
                 },
                 {"sys.PollInput@1", "early.EarlyUpdate", "sys.StepPhysics", "early.Update", "sys.Render",
                  "sys.RenderOverlay", "sys.EndFrame"}},
        Scenario{"DeactivatingAParentDisablesTheSubtreeButNotAnInactiveChild",
                 [](TestEngine& t, Journal& j) {
                     GameObject& parent = WithRecorder(t, j, "parent");
                     WithRecorder(t, j, "child", &parent.GetTransform());
                     // Its own flag is off before the start, so it is inactive whatever its parent
                     // does.
                     WithRecorder(t, j, "off", &parent.GetTransform()).SetActive(false);
                     t.scene.Start();
                     j.lines.clear();
                     // The cascade goes from the parent down. "off" adds no line, since it was not
                     // active before.
                     parent.SetActive(false);
                     // Only objects whose own flag is set come back: "child" is enabled again,
                     // "off" stays as it was.
                     parent.SetActive(true);
                 },
                 {"parent.OnDisable", "child.OnDisable", "parent.OnEnable", "child.OnEnable"}},
        Scenario{"MovingUnderAnInactiveParentDisablesAndMovingOutEnablesAgain",
                 [](TestEngine& t, Journal& j) {
                     // Has no recorder, so the journal holds only what happens to "a".
                     GameObject& off = t.scene.CreateObject("off");
                     off.SetActive(false);
                     GameObject& a = WithRecorder(t, j, "a");
                     t.scene.Start();
                     j.lines.clear();
                     // The own flag of "a" stays set throughout. What changes is whether all its
                     // ancestors are active, and SetParent has to work that out again and report
                     // it without waiting for a frame.
                     a.GetTransform().SetParent(&off.GetTransform());
                     EXPECT_FALSE(a.ActiveInHierarchy());
                     a.GetTransform().SetParent(nullptr);
                     EXPECT_TRUE(a.ActiveInHierarchy());
                 },
                 {"a.OnDisable", "a.OnEnable"}},
        Scenario{"ComponentEnabledLaterStartsBeforeItsFirstUpdate",
                 [](TestEngine& t, Journal& j) {
                     GameObject& o = WithRecorder(t, j, "a");
                     // Disables the component only; its object stays active.
                     o.GetComponent<HookRecorder>()->SetEnabled(false);
                     t.scene.Start();
                     // The journal is not cleared, so a single set of frame hooks after two frames
                     // shows that this frame passed the disabled component by.
                     t.Frames(1);
                     // OnEnable and the Start still owed both have to come before the first
                     // Update.
                     o.GetComponent<HookRecorder>()->SetEnabled(true);
                     t.Frames(1);
                 },
                 {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnGUI", "a.OnPostRender"}},
        Scenario{"AddedDuringPlayWakesAtOnceAndUpdatesNextFrame",
                 [](TestEngine& t, Journal& j) {
                     t.scene.Start();
                     // The scene has already started, so no later start-up will wake this object:
                     // its Awake, OnEnable and Start must come from the adding or from the next
                     // frame, and before its first Update.
                     WithRecorder(t, j, "late");
                     t.Frames(1);
                 },
                 {"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate", "late.OnGUI",
                  "late.OnPostRender"}},
        Scenario{"SteppedOutOfTheUpdateWalkKeepsItsOtherHooks",
                 [](TestEngine& t, Journal& j) {
                     // Leaves only the Update walk. The component stays enabled, so LateUpdate,
                     // OnGUI and OnPostRender go on.
                     WithRecorder(t, j, "a").GetComponent<HookRecorder>()->SetUpdating(false);
                     t.scene.Start();
                     j.lines.clear();
                     t.Frames(1);
                 },
                 {"a.LateUpdate", "a.OnGUI", "a.OnPostRender"}},
        Scenario{"RejoiningTheUpdateWalkKeepsCreationOrderAndUpdatesWhereThePlaceIsAhead",
                 [](TestEngine& t, Journal& j) {
                     // The walk follows the order of creation, so the names tell each one's place
                     // relative to "caller".
                     Updater& behind = WithUpdater(t, j, "behind");
                     Updater& caller = WithUpdater(t, j, "caller");
                     Updater& ahead = WithUpdater(t, j, "ahead");
                     Updater& sleeper = WithUpdater(t, j, "sleeper");
                     t.scene.Start();
                     behind.SetUpdating(false);
                     ahead.SetUpdating(false);
                     // Never brought back, so a line from it in any frame would mean that
                     // rejoining had woken the wrong component.
                     sleeper.SetUpdating(false);
                     caller.act = [&] {
                         behind.SetUpdating(true);  // its place is passed: next frame
                         ahead.SetUpdating(true);   // still ahead: this frame
                         caller.act = nullptr;
                     };
                     // Frame 1 gives caller, ahead. Frame 2 gives behind, caller, ahead: "behind"
                     // has its old place again instead of being put at the end.
                     t.Frames(2);
                     // out and straight back in within one walk: it stays where it was
                     ahead.act = [&] {
                         // Done from inside its own Update. The frame must still log "ahead"
                         // exactly once and last, neither dropped nor doubled.
                         ahead.SetUpdating(false);
                         ahead.SetUpdating(true);
                         ahead.act = nullptr;
                     };
                     t.Frames(1);
                 },
                 {"caller.Update", "ahead.Update",  // frame 1
                  "behind.Update", "caller.Update", "ahead.Update",
                  "behind.Update", "caller.Update", "ahead.Update"}},
        Scenario{"ApplicationPauseReachesActiveComponents",
                 [](TestEngine& t, Journal& j) {
                     WithRecorder(t, j, "a");
                     // Inactive, so neither the pause nor the resume may reach it.
                     WithRecorder(t, j, "off").SetActive(false);
                     t.scene.Start();
                     j.lines.clear();
                     t.scene.SetApplicationPaused(true);
                     t.scene.SetApplicationPaused(false);
                 },
                 {"a.Pause", "a.Resume"}},
        Scenario{"PrefabCloneWakesAtOnceBeforeItsEnable",
                 [](TestEngine& t, Journal& j) {
                     t.scene.Start();
                     // The function fills each new object, and the component it returns is the one
                     // Instantiate hands back. Two recorders are added to show that both Awakes
                     // come before either OnEnable.
                     Prefab<HookRecorder> prefab(t.scene, "clone", [&j](GameObject& o) -> HookRecorder& {
                         o.AddComponent<HookRecorder>(j, "first");
                         return o.AddComponent<HookRecorder>(j, "second");
                     });
                     // No frame follows, so the list ends at OnEnable: Start is not part of
                     // instantiating.
                     prefab.Instantiate();
                 },
                 {"first.Awake", "second.Awake", "first.OnEnable", "second.OnEnable"}}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

TEST(Prefab, CloneTakesTemplatePlacementAndActiveFlag) {
    Journal j;
    TestEngine t;
    t.scene.Start();
    Prefab<HookRecorder> prefab(t.scene, "clone",
                                [&j](GameObject& o) -> HookRecorder& { return o.AddComponent<HookRecorder>(j, "c"); });
    // Set on the prefab rather than on an object; the clone has to take over these values when it
    // is made.
    prefab.position = {1, 2, 3};
    prefab.rotation = Transform::FromEuler({0, 90, 0});
    // An inactive clone is still awoken but not enabled, hence the single "c.Awake" line.
    prefab.active = false;
    HookRecorder* clone = prefab.Instantiate();
    EXPECT_EQ(clone->GetTransform().Position(), glm::vec3(1, 2, 3));
    // The angle comes back by way of a quaternion, so it is compared with a tolerance.
    EXPECT_NEAR(clone->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(clone->GetGameObject().ActiveSelf());
    EXPECT_EQ(j.lines, Lines{"c.Awake"});
}

TEST(GameObject, FindsComponentsOnItselfAndAncestors) {
    Journal j;
    TestEngine t;
    GameObject& root = WithRecorder(t, j, "root");
    GameObject& child = t.scene.CreateObject("child", &root.GetTransform());
    // GetComponent looks at the object itself and does not climb to the parent.
    EXPECT_EQ(child.GetComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(child.GetComponentInParent<HookRecorder>(), root.GetComponent<HookRecorder>());
    // The search through the children begins with the object itself, so the root finds its own
    // recorder.
    EXPECT_EQ(root.GetComponentInChildren<HookRecorder>(), root.GetComponent<HookRecorder>());
    // Expects the child to be active, as the state to compare with once the root is switched off.
    EXPECT_FALSE(child.ActiveInHierarchy() == false);
    root.SetActive(false);
    // The child's own flag is untouched; only its state in the hierarchy follows the root.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST(Ref, KnowsWhenItsObjectIsGone) {
    Journal j;
    TestEngine t;
    GameObject& o = WithRecorder(t, j, "a");
    Ref<HookRecorder> ref = o.GetComponent<HookRecorder>();
    t.scene.Start();
    EXPECT_TRUE(ref);
    t.scene.Destroy(o);
    // The mark is set at once, while the object itself stays until the end of the next frame.
    EXPECT_TRUE(o.IsDestroyed());
    // The removal happens in this frame. After it only `ref` and Find are asked, no longer `o`.
    t.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(t.scene.Find("a"), nullptr);
}
}  // namespace
