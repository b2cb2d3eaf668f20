// Ball automaton: the fever's state table, each state's entry and exit actions in order, fire entered
// twice, the splashes' turns, real contacts through the physics, and unwired scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "ball/BallAutomaton.h"
#include "ball/DeadState.h"
#include "ball/FireState.h"
#include "ball/InitialState.h"
#include "ball/LevelCollisionHandler.h"
#include "ball/SmokeState.h"
#include "ball/VictoryState.h"
#include "control/FovModifier.h"
#include "control/TimeManager.h"
#include "feedback/FeedbackManager.h"
#include "feedback/ParticleSystemPlayer.h"
#include "level/Block.h"
#include "level/BlockPool.h"
#include "level/LevelFixture.h"
#include "platform/fx/CameraShaker.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "support/TestEngine.h"
#include "ui/FeverProgressionUI.h"

namespace {

// With LevelSetting(5, 4, 3, 4) and two of these: checkpoints at y 3.5 and 8.5;
// neutral blocks across the row y 5.5 (and 10.5), x -2..2; death blocks at
// x -2, 0, 2 of the row y 7.5 (and 12.5). The ball starts at (0, 1.5).
const Section ROWS{"rows", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}, {{0, 3}, {2, 3}, {4, 3}}};

// The reach counts to a block's nearest edge, not its centre. From (0, 9.4) the centre of the
// block at (1, 10.5) is 1.49 away, but its corner at (0.5, 10.0) is 0.78 away, and the tests
// expect it to explode. The ball positions in the fire tests are chosen around this figure.
constexpr float EXPLOSION_RADIUS = 1.2f;

/// What a player could see of the fever at one moment.
struct Look {
    bool smoke = false, fire = false, trigger = false;
    int shakes = 0;
    bool widening = false;  // the field of view is changing (or about to)
    // The time manager is holding the ball still, as it does on entering fire.
    bool holding = false;
    bool feverAnimating = false;
    float feverFill = 0.0f;
    bool meshShown = false, deathEffect = false, victoryEffect = false;
    // A running total: a block counts while its collider is off, so the blasts of one test add up.
    int explodedBlocks = 0;
};

/// One thing that happened, with the look at that moment.
struct Moment {
    // A haptic pattern's name, "player dead", or a splash's name followed by "shown" or "hidden".
    std::string what;
    Look look;
};

// Declared ahead because the two recorders below point back to the rig, while the rig holds one of
// them by value. Their method bodies follow once Rig is complete.
struct Rig;

/// Haptics that record each pattern as a moment: the feedback manager's calls, in order.
class MomentHaptics : public Haptics {
public:
    // OnPlay follows this without a check, so it has to be set before the first pattern can play;
    // Rig's constructor does that first of all.
    Rig* rig = nullptr;

protected:
    void OnPlay(HapticPattern pattern, bool plainFallback) override;
};

/// On a splash: records when it is shown and hidden.
class SplashProbe : public Component {
public:
    // Null until the splash is wired. The callbacks test it, so one that comes before the wiring
    // records nothing.
    Rig* rig = nullptr;
    std::string name;
    void OnEnable() override;
    void OnDisable() override;
};

/// The ball, its automaton and every collaborator of the five states, on a small real level.
struct Rig : EventSubscriber {
    // Oldest first. Tests clear it after their set-up so that index 0 is the first moment of the
    // step under test.
    std::vector<Moment> moments;
    bool recording = true;
    // Declared before the fixture on purpose: members are destroyed in reverse order, so the
    // haptics outlive the engine they are registered with.
    MomentHaptics haptics;
    LevelFixture f;

    // The pointers from here on lead into the scene held by f. The constructor sets them once and
    // nothing here frees them.
    Rigidbody2D* rb = nullptr;
    CircleCollider2D* collider = nullptr;
    LevelCollisionHandler* handler = nullptr;
    BallAutomaton* automaton = nullptr;
    InitialState* initial = nullptr;
    SmokeState* smoke = nullptr;
    FireState* fire = nullptr;
    VictoryState* victory = nullptr;
    DeadState* dead = nullptr;
    MeshRenderer* mesh = nullptr;
    ParticleSystem* smokeSystem = nullptr;
    ParticleSystem* fireSystem = nullptr;
    ParticleSystem* victorySystem = nullptr;
    ParticleSystem* deathEffect = nullptr;
    Transform* victorySplash = nullptr;
    Transform* deathSplash = nullptr;
    Camera* camera = nullptr;
    CameraShaker* shaker = nullptr;
    FovModifier* fov = nullptr;
    TimeManager* timeManager = nullptr;
    FeverProgressionUI* feverUI = nullptr;
    Image* bar = nullptr;
    // Counted from the event itself, even while recording is off.
    int deaths = 0;

    Rig() {
        haptics.rig = this;
        f.engine.Register<Haptics>(&haptics);
        f.physics.SetGravity({0.0f, 0.0f});  // the ball stays where a test puts it
        Scene& s = f.scene;
        // Objects are created and wired between BeginBuild and EndBuild, and the level is built
        // after that, so the references are in place before the first frame runs.
        s.BeginBuild();

        GameObject& ball = *f.ball;
        ball.SetLayer(Layers::Ball);
        rb = &ball.AddComponent<Rigidbody2D>();
        collider = &ball.AddComponent<CircleCollider2D>();
        // The contact tests count on this radius: at y 4.62 the ball's top is at 5.02, just 0.02
        // into a block whose lower edge is at 5.0.
        collider->SetRadius(0.4f);
        handler = &ball.AddComponent<LevelCollisionHandler>();
        Ball& logic = ball.AddComponent<Ball>();
        mesh = &s.CreateObject("BallMesh").AddComponent<MeshRenderer>();

        // Makes an effect in two halves: the player is returned to be wired into a state, and the
        // system is stored through the pointer so that Now() can see whether it plays.
        auto effect = [&s](const char* name, ParticleSystem** system) {
            GameObject& o = s.CreateObject(name);
            *system = &o.AddComponent<ParticleSystem>();
            ParticleSystemPlayer& player = o.AddComponent<ParticleSystemPlayer>();
            player.AddParticleSystem(*system);
            return &player;
        };
        ParticleSystemPlayer* smokePlayer = effect("Smoke", &smokeSystem);
        ParticleSystemPlayer* firePlayer = effect("Fire", &fireSystem);
        ParticleSystemPlayer* victoryPlayer = effect("Victory", &victorySystem);
        // A bare system with no player around it, since the dead state takes the particle system
        // directly.
        deathEffect = &s.CreateObject("DeathEffect").AddComponent<ParticleSystem>();
        auto splash = [this, &s](const char* name) {
            GameObject& o = s.CreateObject(name);
            // The tilt matters to the splash test: with it the splash's own z axis differs from
            // the world's, so a turn about the wrong axis moves Forward() and is noticed.
            o.GetTransform().SetLocalEulerAngles({20.0f, 30.0f, 0.0f});  // any orientation it was given
            SplashProbe& probe = o.AddComponent<SplashProbe>();
            probe.rig = this;
            probe.name = name;
            // Splashes start hidden. The victory and dead states show them on entry and hide them
            // on Restore.
            o.SetActive(false);
            return &o.GetTransform();
        };
        victorySplash = splash("VictorySplash");
        deathSplash = splash("DeathSplash");

        GameObject& cam = s.CreateObject("Camera");
        camera = &cam.AddComponent<Camera>();
        camera->SetFieldOfView(60.0f);
        fov = &cam.AddComponent<FovModifier>();
        fov->SetMinFov(60.0f);
        fov->SetMaxFov(75.0f);
        // Delay and widening take 0.4 s together. Settle's 120 frames cover that: 35 frames are
        // enough to outlast a 0.5 s hold, so 120 last more than 1.7 s.
        fov->SetExpandeDelay(0.1f);
        fov->SetDuration(0.3f);
        shaker = &cam.AddComponent<CameraShaker>();
        timeManager = &s.CreateObject("TimeManager").AddComponent<TimeManager>();
        // The body whose velocity the hold sets to zero and later gives back.
        timeManager->m_ball = rb;
        timeManager->SetDuration(0.5f);

        FeedbackManager& feedback = s.CreateObject("Feedback").AddComponent<FeedbackManager>();
        // The table's "ccnnnc" row smashes three blocks with no time passing and expects three
        // separate "light" moments.
        feedback.SetMinSecondsInterval(0.0f);  // every block hit gets its feedback
        GameObject& ui = s.CreateObject("FeverBar");
        feverUI = &ui.AddComponent<FeverProgressionUI>();
        // The tests read the fever from this image's fill: 0 for a plain ball, 0.5 in smoke and 1
        // in fire.
        bar = &s.CreateObject("Bar").AddComponent<Image>();
        feverUI->SetProgressBar(bar);
        feverUI->SetNormalImage(&s.CreateObject("Normal").AddComponent<Image>());
        feverUI->SetSmokeImage(&s.CreateObject("SmokeIcon").AddComponent<Image>());
        feverUI->SetFireImage(&s.CreateObject("FireIcon").AddComponent<Image>());
        feverUI->SetDuration(0.25f);

        // The automaton and its five states share one object, and the automaton is told of each
        // state explicitly.
        GameObject& fsm = s.CreateObject("BallAutomaton");
        automaton = &fsm.AddComponent<BallAutomaton>();
        initial = &fsm.AddComponent<InitialState>();
        smoke = &fsm.AddComponent<SmokeState>();
        fire = &fsm.AddComponent<FireState>();
        victory = &fsm.AddComponent<VictoryState>();
        dead = &fsm.AddComponent<DeadState>();
        automaton->SetInitialState(initial);
        automaton->SetSmokeState(smoke);
        automaton->SetFireState(fire);
        automaton->SetVictoryState(victory);
        automaton->SetDeadState(dead);
        initial->SetFeedbackManager(&feedback);
        smoke->SetSmoke(smokePlayer);
        smoke->SetLevelCollisionHandler(handler);
        smoke->SetFeedbackManager(&feedback);
        smoke->SetFeverUI(feverUI);
        // At the start position (0, 1.5) the nearest blocks have their lower edge at y 5.0, which
        // is 3.5 away. That is why the table's "cc" row lights fire without exploding anything.
        fire->SetExplosionRadius(EXPLOSION_RADIUS);
        fire->SetFire(firePlayer);
        fire->SetLevelCollisionHandler(handler);
        fire->SetCameraShaker(shaker);
        fire->SetFovModifier(fov);
        fire->SetTimeManager(timeManager);
        fire->SetFeedbackManager(&feedback);
        fire->SetFeverUI(feverUI);
        // The victory state is given no FeedbackManager, so a win from plain records just its
        // splash. The extra "medium" in a win from fire comes from leaving fire.
        victory->SetVictoryEffect(victoryPlayer);
        victory->SetCameraShaker(shaker);
        victory->SetMesh(mesh);
        victory->SetVictorySplash(victorySplash);
        victory->SetFeverUI(feverUI);
        dead->SetMesh(mesh);
        dead->SetDeathEffect(deathEffect);
        dead->SetDeathSplash(deathSplash);
        dead->SetFeedbackManager(&feedback);

        logic.SetSettings(&f.settings);
        logic.SetLevelCollision(handler);
        // Closes the chain for real contacts: physics reports to the ball, and the ball passes
        // them to this automaton.
        logic.SetBallAutomaton(automaton);
        s.EndBuild();

        // The event is a static member of DeadState, not part of this scene, so the subscription
        // has to be dropped in the destructor or it would outlast the rig.
        DeadState::OnPlayerDead.Subscribe<&Rig::OnPlayerDead>(this);
        // The same section twice: the second copy lies 5 higher, which puts its neutral row at y
        // 10.5 and its death row at 12.5.
        f.Build({&ROWS, &ROWS});
        Place({0.0f, 1.5f});
        // This first frame runs with the ball below the checkpoint at y 3.5, so a test begins in
        // the initial state with no moments recorded.
        f.Frames(1);
    }
    // A destructor's body runs before the members are destroyed, so both steps take effect while
    // the scene is still whole.
    ~Rig() {
        recording = false;  // the scene's teardown hides the splashes too
        LeaveAllEvents();   // before the scene its handler reads goes
    }
    // The haptics, the splash probes and the event subscription hold this rig's address, and a
    // copy's would still lead to the first rig.
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    void OnPlayerDead() {
        ++deaths;
        Record("player dead");
    }
    // Takes the look inside the callback that reports the event. That is how the tests check
    // order: whatever a state does after the call is not yet visible in the look.
    void Record(std::string what) {
        if (recording) moments.push_back({std::move(what), Now()});
    }

    // Reads the live components and changes nothing, so a test can also call it directly to see
    // the result once an operation has returned.
    Look Now() const {
        Look l;
        l.smoke = smokeSystem->IsPlaying();
        l.fire = fireSystem->IsPlaying();
        l.trigger = collider->IsTrigger();
        l.shakes = shaker->ActiveShakeCount();
        // True during the delay before the view moves as well, and in both directions: narrowing
        // back to 60 counts too.
        l.widening = fov->IsInterpolating();
        l.holding = timeManager->IsHolding();
        l.feverAnimating = feverUI->IsInterpolating();
        l.feverFill = bar->FillAmount();
        l.meshShown = mesh->Enabled();
        l.deathEffect = deathEffect->IsPlaying();
        l.victoryEffect = victorySystem->IsPlaying();
        // Both pools are walked, so neutral and death blocks go into one total. A disabled
        // collider is the sign of an exploded block.
        for (const BlockPool* pool : {&f.level.NeutralBlockPool(), &f.level.DeathBlockPool()})
            for (const Block* b : *pool) l.explodedBlocks += b->GetCollider()->Enabled() ? 0 : 1;
        return l;
    }
    // Drops the looks and keeps the order, for comparing a whole sequence at once.
    std::vector<std::string> What() const {
        std::vector<std::string> out;
        for (const Moment& m : moments) out.push_back(m.what);
        return out;
    }

    // Compares addresses with the states made in the constructor. "none" stands for a null or
    // unknown current state.
    std::string StateName() const {
        const ABallStateBase* s = automaton->CurrentState();
        if (s == initial) return "initial";
        if (s == smoke) return "smoke";
        if (s == fire) return "fire";
        if (s == victory) return "victory";
        if (s == dead) return "dead";
        return "none";
    }

    /// The block standing at `at` in the level frame.
    Block& BlockAt(glm::vec2 at) const {
        // The exact comparison works because block centres lie on whole numbers and halves, which
        // a float holds without rounding. Exploded blocks are still found, which Exploded relies
        // on.
        for (const BlockPool* pool : {&f.level.NeutralBlockPool(), &f.level.DeathBlockPool()})
            for (Block* b : *pool)
                if (glm::vec2(b->GetTransform().Position()) == at) return *b;
        // ADD_FAILURE marks the test failed but does not stop it, so some block still has to be
        // returned for the reference to be valid.
        ADD_FAILURE() << "no block at " << at.x << ", " << at.y;
        return **f.level.NeutralBlockPool().begin();
    }
    bool Exploded(glm::vec2 at) const { return !BlockAt(at).GetCollider()->Enabled(); }

    // Moves the body and the transform together, so physics and code that reads the transform
    // agree on where the ball is. The velocity is left as it was.
    void Place(glm::vec2 p) {
        rb->SetPosition(p);
        f.ball->GetTransform().SetPosition(glm::vec3(p, 0.0f));
    }
    /// Lets every running animation, hold and shake end.
    void Settle() { f.Frames(120); }
};

void MomentHaptics::OnPlay(HapticPattern pattern, bool) {
    // Indexed by the pattern's numeric value, so the names must stay in the order of the
    // HapticPattern enum, and a pattern added there needs its name here.
    const char* names[] = {"success", "failure", "light", "medium"};
    rig->Record(names[static_cast<int>(pattern)]);
}
void SplashProbe::OnEnable() {
    if (rig) rig->Record(name + " shown");
}
void SplashProbe::OnDisable() {
    if (rig) rig->Record(name + " hidden");
}

// --- the state table, driven through the automaton's five operations

struct TableCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use just
    // letters, digits and underscores.
    const char* name;
    const char* ops;  // c checkpoint, f finish, n neutral block, d death block, r restore
    // One of the names StateName returns, for the state after the last operation.
    const char* state;
    // The total over the whole row, not the last operation's share.
    int exploded;
    std::vector<std::string> moments;  // feedback patterns and splashes, in order
};

class StateTable : public ::testing::TestWithParam<TableCase> {};

// Runs a row's letters straight through the automaton with no frames between them, so the ball
// stays at its start position, no hold or animation advances, and the outcome depends on the
// operations alone.
TEST_P(StateTable, OperationsMoveTheFeverAndExplodeExactlyTheBlocksTheyShould) {
    const TableCase& c = GetParam();
    Rig rig;
    // Each block operation touches a block not touched before.
    const float neutralX[] = {-2, -1, 0, 1, 2};
    // The x positions are used up from the left and the index is not checked, so a row may hold at
    // most five "n" and three "d". In "ccnnnc" the blocks at -2, -1 and 0 are touched.
    const float deathX[] = {-2, 0, 2};
    int nextNeutral = 0, nextDeath = 0;
    // Operations that a state ignores still use up a block: in "dcndf" the second "d" refers to
    // the block at x 0, not the one at -2.
    for (const char* op = c.ops; *op; ++op) {
        switch (*op) {
            case 'c':
                rig.automaton->CheckpointPassed();
                break;
            case 'f':
                rig.automaton->LevelCompleted();
                break;
            case 'n':
                rig.automaton->CollideWithNeutralBlock(
                    rig.BlockAt({neutralX[nextNeutral++], 5.5f}).GetGameObject());
                break;
            case 'd':
                rig.automaton->CollideWithDeathBlock(
                    rig.BlockAt({deathX[nextDeath++], 7.5f}).GetGameObject());
                break;
            case 'r':
                rig.automaton->Restore();
                break;
        }
    }
    EXPECT_EQ(rig.StateName(), c.state);
    EXPECT_EQ(rig.automaton->IsInFireState(), std::string(c.state) == "fire");
    // The ball passes through blocks in exactly the two fever states and is solid in the other
    // three.
    EXPECT_EQ(rig.collider->IsTrigger(), std::string(c.state) == "smoke" || std::string(c.state) == "fire");
    EXPECT_EQ(rig.Now().explodedBlocks, c.exploded);
    EXPECT_EQ(rig.What(), c.moments);
    // The streamed text is evaluated just when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(rig.f.errors.empty()) << rig.f.errors.front();
}

// Take "ccdd". The first checkpoint lights smoke ("light") and the second fire ("medium"). The
// first death block explodes and gives one "medium" for the hit and one for the lost fever. The
// second meets a plain ball, which dies, and that block stays whole, so the exploded total is 1.
// In "ccnnnc" the last checkpoint adds no moment because fire is not entered again.
INSTANTIATE_TEST_SUITE_P(
    BallAutomaton, StateTable,
    ::testing::Values(
        TableCase{"AFreshBallIsPlain", "", "initial", 0, {}},
        TableCase{"PlainBouncesOffNeutralBlocks", "nn", "initial", 0, {}},
        TableCase{"PlainDiesOnADeathBlockThatStaysWhole",
                  "d",
                  "dead",
                  0,
                  {"player dead", "failure", "DeathSplash shown"}},
        TableCase{"ACheckpointLightsSmoke", "c", "smoke", 0, {"light"}},
        TableCase{"TheFirstNeutralBlockBreaksTheSmokeAndTheNextIsOnlyBounced",
                  "cnn",
                  "initial",
                  1,
                  {"light", "medium"}},
        TableCase{"ADeathBlockBreaksTheSmokeWithoutKilling", "cd", "initial", 1, {"light", "medium"}},
        TableCase{"ASecondCheckpointLightsFire", "cc", "fire", 0, {"light", "medium"}},
        TableCase{"FireSmashesNeutralsAndKeepsBurningPastCheckpoints",
                  "ccnnnc",
                  "fire",
                  3,
                  {"light", "medium", "light", "light", "light"}},
        TableCase{"ADeathBlockExplodesAndEndsTheFire",
                  "ccd",
                  "initial",
                  1,
                  {"light", "medium", "medium", "medium"}},
        TableCase{"AfterTheFirePlainDiesAgain",
                  "ccdd",
                  "dead",
                  1,
                  {"light", "medium", "medium", "medium", "player dead", "failure", "DeathSplash shown"}},
        TableCase{"FinishingWinsFromPlain", "f", "victory", 0, {"VictorySplash shown"}},
        TableCase{"FinishingWinsFromSmoke", "cf", "victory", 0, {"light", "VictorySplash shown"}},
        TableCase{"FinishingWinsFromFire",
                  "ccf",
                  "victory",
                  0,
                  {"light", "medium", "medium", "VictorySplash shown"}},
        TableCase{"DeadIgnoresEverythingButRestore",
                  "dcndf",
                  "dead",
                  0,
                  {"player dead", "failure", "DeathSplash shown"}},
        TableCase{"VictoryIgnoresEverythingButRestore", "fcndf", "victory", 0, {"VictorySplash shown"}},
        TableCase{"RestoreInPlainDoesNothing", "r", "initial", 0, {}},
        TableCase{"RestoreLeavesSmoke", "cr", "initial", 0, {"light"}},
        TableCase{"RestoreLeavesFire", "ccr", "initial", 0, {"light", "medium", "medium"}},
        TableCase{"RestoreLeavesDeath",
                  "dr",
                  "initial",
                  0,
                  {"player dead", "failure", "DeathSplash shown", "DeathSplash hidden"}},
        TableCase{
            "RestoreLeavesVictory", "fr", "initial", 0, {"VictorySplash shown", "VictorySplash hidden"}},
        TableCase{
            "ANewFeverAfterARestore", "ccrcc", "fire", 0, {"light", "medium", "medium", "light", "medium"}}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// --- entry and exit actions, in order: each moment shows what had been done by then

TEST(BallAutomaton, SmokeTurnsTheBallToATriggerAndTheFirstBlockTurnsItBack) {
    Rig rig;
    rig.automaton->CheckpointPassed();
    // An ASSERT, because the next line indexes the list: a missing moment has to end the test
    // here.
    ASSERT_EQ(rig.What(), std::vector<std::string>{"light"});
    const Look atFeedback = rig.moments[0].look;
    EXPECT_TRUE(atFeedback.smoke);
    EXPECT_TRUE(atFeedback.trigger);
    EXPECT_FALSE(atFeedback.feverAnimating) << "the fever display comes last";
    EXPECT_TRUE(rig.Now().feverAnimating);
    rig.Settle();
    // Smoke is half the way to fire, so the bar stops at half.
    EXPECT_FLOAT_EQ(rig.bar->FillAmount(), 0.5f);

    rig.automaton->CollideWithNeutralBlock(rig.BlockAt({0.0f, 5.5f}).GetGameObject());
    ASSERT_EQ(rig.What(), (std::vector<std::string>{"light", "medium"}));
    const Look atBreak = rig.moments[1].look;
    EXPECT_EQ(atBreak.explodedBlocks, 1) << "the block explodes before the feedback";
    EXPECT_TRUE(atBreak.smoke) << "still smoking until the state is left";
    EXPECT_TRUE(atBreak.trigger);
    const Look after = rig.Now();
    EXPECT_FALSE(after.smoke);
    EXPECT_FALSE(after.trigger);
    EXPECT_TRUE(after.feverAnimating);
    rig.Settle();
    EXPECT_FLOAT_EQ(rig.bar->FillAmount(), 0.0f);
}

TEST(BallAutomaton, EnteringFireSoundsFirstThenBurnsBlastsShakesWidensHoldsAndShowsFire) {
    Rig rig;
    rig.automaton->CheckpointPassed();
    // Lets smoke's own bar animation end. Otherwise the fever display would still be moving at the
    // next feedback, and the check that it comes last in fire's entry would mean nothing.
    rig.Settle();
    rig.Place({0.0f, 9.4f});  // under the second section's neutral row
    // Called with no frame since the ball was moved, so fire is entered here by hand and not by
    // the checkpoint tracker noticing the new height.
    rig.automaton->CheckpointPassed();

    ASSERT_EQ(rig.What(), (std::vector<std::string>{"light", "medium"}));
    const Look atFeedback = rig.moments[1].look;
    EXPECT_FALSE(atFeedback.smoke) << "smoke is left before fire is entered";
    EXPECT_FALSE(atFeedback.fire);
    EXPECT_FALSE(atFeedback.trigger);
    EXPECT_EQ(atFeedback.explodedBlocks, 0);
    EXPECT_EQ(atFeedback.shakes, 0);
    EXPECT_FALSE(atFeedback.widening);
    EXPECT_FALSE(atFeedback.holding);
    EXPECT_FALSE(atFeedback.feverAnimating);

    const Look after = rig.Now();
    EXPECT_TRUE(after.fire);
    EXPECT_TRUE(after.trigger);
    EXPECT_EQ(after.shakes, 1);
    EXPECT_TRUE(after.widening);
    EXPECT_TRUE(after.holding);
    EXPECT_TRUE(after.feverAnimating);
    // The blast: every block within 1.2 of (0, 9.4), and no other.
    EXPECT_EQ(after.explodedBlocks, 3);
    // The row's lower edge is at y 10.0, which is 0.6 above the ball. The block at x 0 is thus 0.6
    // away, and those at -1 and 1 are 0.78 away, inside the 1.2 radius.
    for (float x : {-1.0f, 0.0f, 1.0f}) EXPECT_TRUE(rig.Exploded({x, 10.5f})) << x;
    // Their nearest corners are 1.5 to the side and 0.6 up, which makes 1.62 and puts them out of
    // reach.
    for (float x : {-2.0f, 2.0f}) EXPECT_FALSE(rig.Exploded({x, 10.5f})) << x;
    // The first section's middle death block ends at y 8.0, 1.4 below the ball, so the blast
    // misses it too.
    EXPECT_FALSE(rig.Exploded({0.0f, 7.5f}));

    rig.Settle();
    EXPECT_FLOAT_EQ(rig.camera->FieldOfView(), 75.0f);
    EXPECT_FLOAT_EQ(rig.bar->FillAmount(), 1.0f);
    EXPECT_EQ(rig.bar->GetColor(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(rig.fireSystem->IsPlaying()) << "the fire burns on";
    EXPECT_EQ(rig.StateName(), "fire") << "the tracker's checkpoints keep the fire";
}

TEST(BallAutomaton, ADeathBlockInFireExplodesItThenLeavesFireWithTheFeverLostFeedback) {
    Rig rig;
    rig.automaton->CheckpointPassed();
    rig.automaton->CheckpointPassed();
    // Ends the shake, the hold and the animations of entering fire, so the changes seen below come
    // from losing it.
    rig.Settle();
    rig.moments.clear();

    rig.automaton->CollideWithDeathBlock(rig.BlockAt({0.0f, 7.5f}).GetGameObject());
    ASSERT_EQ(rig.What(), (std::vector<std::string>{"medium", "medium"}));
    // Two "medium" moments follow one another, and the looks tell them apart: the first is the
    // block hit, with fire still burning, and the second is the lost fever, with fire already out.
    const Look atBlockHit = rig.moments[0].look;
    EXPECT_EQ(atBlockHit.explodedBlocks, 1);
    EXPECT_TRUE(atBlockHit.fire);
    EXPECT_FALSE(atBlockHit.feverAnimating) << "the display turns after the feedback";
    const Look atLeaving = rig.moments[1].look;
    EXPECT_FALSE(atLeaving.fire) << "the fire is put out before the fever-lost feedback";
    EXPECT_TRUE(atLeaving.feverAnimating);
    EXPECT_TRUE(atLeaving.trigger) << "the ball turns solid after the feedback";
    EXPECT_FALSE(atLeaving.widening) << "the view narrows last";

    const Look after = rig.Now();
    EXPECT_FALSE(after.trigger);
    EXPECT_TRUE(after.widening);
    EXPECT_FALSE(rig.automaton->IsInFireState());
    rig.Settle();
    EXPECT_FLOAT_EQ(rig.camera->FieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(rig.bar->FillAmount(), 0.0f);
    EXPECT_EQ(rig.bar->GetColor(), Colors::White);
}

TEST(BallAutomaton, LeavingFireDuringTheHoldLetsTheHoldRunItsCourse) {
    Rig rig;
    // Set before fire is entered, so the hold has a speed to take away and give back.
    rig.rb->SetVelocity({1.0f, 2.0f});
    rig.automaton->CheckpointPassed();
    rig.automaton->CheckpointPassed();
    EXPECT_EQ(rig.rb->Velocity(), glm::vec2(0.0f)) << "the ball is held still";
    rig.automaton->CollideWithDeathBlock(rig.BlockAt({0.0f, 7.5f}).GetGameObject());
    ASSERT_EQ(rig.StateName(), "initial");
    EXPECT_TRUE(rig.timeManager->IsHolding());
    // Long enough to outlast the hold, yet short enough that the freed ball, rising at 2 units a
    // second from y 1.5, stays well below the checkpoint at 3.5.
    rig.f.Frames(35);  // the hold lasts 0.5 s
    EXPECT_FALSE(rig.timeManager->IsHolding());
    EXPECT_EQ(rig.rb->Velocity(), glm::vec2(1.0f, 2.0f)) << "the hold gives the speed back";
}

TEST(BallAutomaton, EnteringFireASecondTimeRepeatsAllOfItsEntry) {
    Rig rig;
    // Placed so that the first blast takes three blocks of the upper row and leaves the lower row
    // whole for the second blast.
    rig.Place({0.0f, 9.4f});
    rig.automaton->CheckpointPassed();
    rig.automaton->CheckpointPassed();
    ASSERT_EQ(rig.Now().explodedBlocks, 3);
    rig.Settle();
    rig.automaton->CollideWithDeathBlock(rig.BlockAt({-2.0f, 7.5f}).GetGameObject());
    // The shake has to end and the view return to 60 before fire is lit again. Otherwise leftovers
    // of the first entry could pass for effects of the second.
    rig.Settle();
    ASSERT_EQ(rig.StateName(), "initial");
    ASSERT_EQ(rig.Now().shakes, 0);
    ASSERT_FLOAT_EQ(rig.camera->FieldOfView(), 60.0f);

    rig.Place({0.0f, 4.2f});  // under the first section's neutral row
    rig.moments.clear();
    rig.automaton->CheckpointPassed();
    rig.automaton->CheckpointPassed();
    EXPECT_EQ(rig.What(), (std::vector<std::string>{"light", "medium"}));
    const Look again = rig.Now();
    EXPECT_TRUE(again.fire);
    EXPECT_TRUE(again.trigger);
    EXPECT_EQ(again.shakes, 1);
    EXPECT_TRUE(again.widening);
    EXPECT_TRUE(again.holding);
    EXPECT_TRUE(again.feverAnimating);
    // Three from the first blast, the death block that ended that fire, and three from the second
    // blast.
    EXPECT_EQ(again.explodedBlocks, 3 + 1 + 3);
    // From (0, 4.2) the row's lower edge is 0.8 up, so the blocks at -1 and 1 are 0.94 away and
    // within reach, while those at -2 and 2 are 1.7 away.
    for (float x : {-1.0f, 0.0f, 1.0f}) EXPECT_TRUE(rig.Exploded({x, 5.5f})) << x;
    rig.Settle();
    EXPECT_FLOAT_EQ(rig.camera->FieldOfView(), 75.0f);
    EXPECT_FLOAT_EQ(rig.bar->FillAmount(), 1.0f);
}

TEST(BallAutomaton, DeathIsAnnouncedBeforeTheBallVanishesAndUndoneByRestore) {
    Rig rig;
    rig.automaton->CollideWithDeathBlock(rig.BlockAt({0.0f, 7.5f}).GetGameObject());
    ASSERT_EQ(rig.What(), (std::vector<std::string>{"player dead", "failure", "DeathSplash shown"}));
    EXPECT_EQ(rig.deaths, 1);
    const Look announced = rig.moments[0].look;
    EXPECT_TRUE(announced.meshShown) << "listeners hear of the death while the ball is still drawn";
    EXPECT_FALSE(announced.deathEffect);
    const Look atFeedback = rig.moments[1].look;
    // By the time the failure pattern plays, the mesh is hidden and the effect is running; the
    // splash follows.
    EXPECT_FALSE(atFeedback.meshShown);
    EXPECT_TRUE(atFeedback.deathEffect);

    rig.moments.clear();
    rig.automaton->Restore();
    ASSERT_EQ(rig.What(), std::vector<std::string>{"DeathSplash hidden"});
    const Look atHiding = rig.moments[0].look;
    EXPECT_TRUE(atHiding.meshShown);
    EXPECT_FALSE(atHiding.deathEffect) << "the effect stops before the splash goes";
    // Restore undoes the death without announcing another one.
    EXPECT_EQ(rig.deaths, 1);
    EXPECT_EQ(rig.StateName(), "initial");
}

TEST(BallAutomaton, VictoryHidesTheBallForItsBurstAndRestoreResetsTheFeverDisplay) {
    Rig rig;
    rig.automaton->CheckpointPassed();
    rig.automaton->CheckpointPassed();
    // Fire's entry shake must be over, so that the single shake counted below is the win's own.
    rig.Settle();
    rig.moments.clear();

    rig.automaton->LevelCompleted();
    ASSERT_EQ(rig.What(), (std::vector<std::string>{"medium", "VictorySplash shown"}));
    const Look atSplash = rig.moments[1].look;
    EXPECT_FALSE(atSplash.fire) << "fire is left first";
    EXPECT_FALSE(atSplash.meshShown);
    EXPECT_TRUE(atSplash.victoryEffect);
    EXPECT_EQ(atSplash.shakes, 1);
    rig.Settle();
    EXPECT_FLOAT_EQ(rig.bar->FillAmount(), 1.0f) << "the display keeps its fire look while the ball has won";

    rig.moments.clear();
    rig.automaton->Restore();
    ASSERT_EQ(rig.What(), std::vector<std::string>{"VictorySplash hidden"});
    const Look atHiding = rig.moments[0].look;
    EXPECT_TRUE(atHiding.meshShown);
    // Hiding the splash comes before the fever reset, so the fill is still at fire's 1 in this
    // look and falls to 0 by the time Restore returns.
    EXPECT_FLOAT_EQ(atHiding.feverFill, 1.0f) << "the display is reset last";
    EXPECT_FLOAT_EQ(rig.bar->FillAmount(), 0.0f);
    EXPECT_EQ(rig.StateName(), "initial");
}

TEST(BallAutomaton, EachWinAndEachDeathTurnsItsSplashFurtherAboutItsOwnAxis) {
    struct SplashCase {
        const char* name;
        bool win;
    };
    for (const SplashCase& c : {SplashCase{"victory", true}, SplashCase{"death", false}}) {
        SCOPED_TRACE(c.name);
        Rig rig;
        Transform& splash = c.win ? *rig.victorySplash : *rig.deathSplash;
        // Taken before the first turn, so drift adding up over three rounds would show as well.
        const glm::vec3 axis = splash.Forward();
        glm::vec3 lastRight = splash.Right();
        // Restore brings back the initial state after each round. A plain death leaves the block
        // whole, so the same block can kill the ball three times.
        for (int round = 0; round < 3; ++round) {
            if (c.win)
                rig.automaton->LevelCompleted();
            else
                rig.automaton->CollideWithDeathBlock(rig.BlockAt({0.0f, 7.5f}).GetGameObject());
            ASSERT_TRUE(splash.GetGameObject().ActiveSelf());
            const glm::vec3 right = splash.Right();
            EXPECT_LT(glm::distance(splash.Forward(), axis), 1e-4f) << "turned about its own z axis only";
            // Compared with the previous round, not with the start, so a splash set to one fixed
            // angle would fail in the second round. For unit vectors, 1e-3 is a turn of about 0.06
            // degrees.
            EXPECT_GT(glm::distance(right, lastRight), 1e-3f) << "round " << round << " added no turn";
            rig.automaton->Restore();
            EXPECT_FALSE(splash.GetGameObject().ActiveSelf());
            EXPECT_LT(glm::distance(splash.Right(), right), 1e-6f) << "leaving does not turn it back";
            lastRight = right;
        }
    }
}

// --- real contacts: the physics reports reach the automaton through the ball

TEST(BallAutomaton, InSmokeTheBallPassesIntoABlockBreaksItAndIsSolidAgainForTheNext) {
    Rig rig;
    rig.Place({0.0f, 4.2f});
    // One frame is enough: the tracker finds the ball above the checkpoint at y 3.5 and tells the
    // automaton.
    rig.f.Frames(1);
    ASSERT_EQ(rig.StateName(), "smoke") << "the tracker saw the first checkpoint";

    // The ball spans x -0.4 to 0.4 and the block -0.5 to 0.5, so the neighbours on either side are
    // not touched.
    rig.Place({0.0f, 5.0f});  // half inside the middle neutral block
    rig.f.Frames(1);
    EXPECT_EQ(rig.StateName(), "initial");
    EXPECT_TRUE(rig.Exploded({0.0f, 5.5f}));
    EXPECT_FALSE(rig.collider->IsTrigger());
    for (float x : {-1.0f, 1.0f}) EXPECT_FALSE(rig.Exploded({x, 5.5f})) << "only the touched block, " << x;

    rig.Place({1.0f, 4.62f});  // resting against the next block, solid now
    rig.f.Frames(3);
    EXPECT_EQ(rig.StateName(), "initial");
    EXPECT_FALSE(rig.Exploded({1.0f, 5.5f}));
    // No third entry: the second contact neither breaks a block nor plays a pattern.
    EXPECT_EQ(rig.What(), (std::vector<std::string>{"light", "medium"}));
}

TEST(BallAutomaton, InFireTheBallSmashesThroughNeutralsUntilADeathBlockPutsItOut) {
    Rig rig;
    rig.Place({0.0f, 4.2f});
    rig.f.Frames(1);
    // At x 2 the blast takes the blocks at 1 and 2 of the upper row and leaves the one at -2
    // whole, which the next step needs.
    rig.Place({2.0f, 9.4f});  // past the second checkpoint
    rig.f.Frames(1);
    ASSERT_EQ(rig.StateName(), "fire");
    rig.Settle();

    rig.Place({-2.0f, 10.0f});  // inside a neutral block the blast did not reach
    rig.f.Frames(2);
    EXPECT_EQ(rig.StateName(), "fire");
    EXPECT_TRUE(rig.Exploded({-2.0f, 10.5f}));

    rig.Place({-2.0f, 12.0f});  // into a death block
    rig.f.Frames(2);
    EXPECT_EQ(rig.StateName(), "initial");
    EXPECT_TRUE(rig.Exploded({-2.0f, 12.5f}));
    // The death block ended the fire and did not kill, although the contact came from the physics.
    EXPECT_EQ(rig.deaths, 0);
    EXPECT_FALSE(rig.collider->IsTrigger());
}

TEST(BallAutomaton, APlainBallTouchingADeathBlockDiesOnceThoughTheContactLasts) {
    Rig rig;
    rig.Place({0.0f, 6.62f});  // just under the middle death block, overlapping it a little
    // Physics steps alone, so the tracker does not see the ball above the checkpoint.
    for (int i = 0; i < 10; ++i) {
        // Put back before every step, so the contact lasts for all ten even if a step pushes the
        // ball out of the block.
        rig.Place({0.0f, 6.62f});
        // A whole frame would let the tracker light smoke, since y 6.62 lies above the checkpoint
        // at 3.5, and then the block would break the smoke and not kill the ball.
        rig.f.physics.Step(rig.f.scene, TestEngine::kFrame);
    }
    EXPECT_EQ(rig.StateName(), "dead");
    EXPECT_EQ(rig.deaths, 1);
    EXPECT_FALSE(rig.Exploded({0.0f, 7.5f}));
}

// --- unwired scenes: reported, never followed

TEST(BallAutomaton, MissingStatesAndReferencesAreReportedAndSkipped) {
    {
        TestEngine t;
        GameObject& o = t.scene.CreateObject("Fsm");
        BallAutomaton& fsm = o.AddComponent<BallAutomaton>();
        fsm.SetInitialState(&o.AddComponent<InitialState>());
        // Missing references are reported here, at the start, and not when an operation first
        // needs them.
        t.scene.Start();
        ASSERT_EQ(t.errors.size(), 5u);  // four states missing, and the initial state's feedback
        for (const char* missing : {"smoke", "fire", "victory", "dead"}) {
            const bool named = std::any_of(t.errors.begin(), t.errors.end(), [&](const std::string& line) {
                return line.find(std::string("no ") + missing + " state") != std::string::npos &&
                       line.find("\"Fsm\"") != std::string::npos;
            });
            EXPECT_TRUE(named) << missing;
        }
        GameObject& block = t.scene.CreateObject("Block");
        fsm.CheckpointPassed();
        fsm.CollideWithDeathBlock(block);
        fsm.Restore();
        // The initial state was wired, yet with the other four missing the automaton enters no
        // state, and the three operations above do nothing.
        EXPECT_EQ(fsm.CurrentState(), nullptr);
        EXPECT_FALSE(fsm.IsInFireState());
    }
    {
        // All five states, none of their references: the fever still runs its course.
        TestEngine t;
        GameObject& o = t.scene.CreateObject("Fsm");
        BallAutomaton& fsm = o.AddComponent<BallAutomaton>();
        fsm.SetInitialState(&o.AddComponent<InitialState>());
        fsm.SetSmokeState(&o.AddComponent<SmokeState>());
        // Held as a reference like the dead state further down, because the automaton is given the
        // state's address.
        FireState& fire = o.AddComponent<FireState>();
        fsm.SetFireState(&fire);
        fsm.SetVictoryState(&o.AddComponent<VictoryState>());
        DeadState& dead = o.AddComponent<DeadState>();
        fsm.SetDeadState(&dead);
        t.scene.Start();
        // Asks for the state, the missing thing and the object's name in one and the same line, so
        // that a maintainer can find the gap from a single message.
        auto reported = [&t](const char* state, const char* what) {
            return std::any_of(t.errors.begin(), t.errors.end(), [&](const std::string& line) {
                return line.find(state) != std::string::npos && line.find(what) != std::string::npos &&
                       line.find("\"Fsm\"") != std::string::npos;
            });
        };
        EXPECT_TRUE(reported("InitialState", "FeedbackManager"));
        EXPECT_TRUE(reported("SmokeState", "smoke effect"));
        EXPECT_TRUE(reported("FireState", "TimeManager"));
        EXPECT_TRUE(reported("VictoryState", "victory splash"));
        EXPECT_TRUE(reported("DeadState", "death effect"));
        // An object without a Block component, to show that smashing it in fire is survived as
        // well.
        GameObject& block = t.scene.CreateObject("NotABlock");
        fsm.CheckpointPassed();
        fsm.CheckpointPassed();
        EXPECT_TRUE(fsm.IsInFireState());
        fsm.CollideWithNeutralBlock(block);
        fsm.CollideWithDeathBlock(block);
        // The first death block ended the fire, so this second one meets a plain ball and leads to
        // the dead state.
        fsm.CollideWithDeathBlock(block);
        EXPECT_EQ(fsm.CurrentState(), &dead);
        fsm.Restore();
        // Goes through the victory state too, so each of the five states is entered once or more
        // without its references.
        fsm.LevelCompleted();
        fsm.Restore();
        EXPECT_FALSE(fsm.IsInFireState());
    }
}

}  // namespace
