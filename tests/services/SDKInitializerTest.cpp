// Service start-up: the calls each client gets and their order, what the
// callbacks do (activation or warning, time scale, the dependency status),
// which thread reaches the log, and the SDK key never reaching it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/services/ScriptedServices.h"
#include "services/SDKInitializer.h"
#include "support/TestEngine.h"

namespace {
// 86 characters of every allowed kind, distinctive enough to search logs for.
std::string TestKey() {
    const std::string alphabet = "Zq7-Xw_3Kp9mR2tL-vB8_nH4cJ6yF1dG5sA0eU";
    std::string key;
    // Steps of 7 through 38 characters (0, 7, 14, 21, 28, 35, then 42 % 38 = 4) share no factor
    // with 38, so every position is used once before the pattern repeats; 86 characters are two
    // full rounds and 10 more.
    for (std::size_t i = 0; key.size() < 86; ++i) key += alphabet[(i * 7) % alphabet.size()];
    return key;
}

// What is called while no client has answered. Facebook.ActivateApp is absent because it has to
// wait for the answer to Facebook.Init.
const std::vector<std::string> EVERY_CALL_BUT_FACEBOOK_ANSWERS = {
    "AdMob.Initialize",       "AppLovin.SetSdkKey", "AppLovin.InitializeSdk",
    "Facebook.IsInitialized", "Facebook.Init",      "Firebase.CheckAndFixDependenciesAsync"};

// One start-up with clients that answer only when the test tells them to. The constructor prepares
// the settings and the log, and Begin runs the component, so a test changes what it needs on
// `services` between the two.
struct StartUp : TestEngine {
    ScriptedServices services;
    SDKInitializer* initializer = nullptr;
    std::thread::id mainThread = std::this_thread::get_id();
    bool loggedOffMainThread = false;

    StartUp() {
        services.settings.appLovinSdkKey = Secret(TestKey());
        services.settings.appLovinSdkKeySource = "the test settings";
        services.Register(engine);
        // The sink holds `this`, so the fixture must stay where it was built. The flag and the
        // line lists have no lock: a test that answers from another thread has to join it before
        // reading them.
        engine.log.SetSink([this](LogLevel level, std::string_view line) {
            if (std::this_thread::get_id() != mainThread) loggedOffMainThread = true;
            // Whatever is neither an error nor a warning lands in infos, so AllLines misses no
            // level.
            auto& into = level == LogLevel::Error ? errors : level == LogLevel::Warning ? warnings : infos;
            into.emplace_back(line);
        });
    }
    // Call it once, after the settings are final; `initializer` is null until then.
    void Begin() {
        initializer = &scene.CreateObject("Services").AddComponent<SDKInitializer>();
        scene.Start();
    }
    std::vector<std::string> AllLines() const {
        std::vector<std::string> all = infos;
        all.insert(all.end(), warnings.begin(), warnings.end());
        all.insert(all.end(), errors.begin(), errors.end());
        return all;
    }
    /// No line holds the key, nor any 8 characters of it in a row.
    void ExpectKeyNeverLogged(const std::string& key) const {
        // An 86-character key gives 79 windows of 8. Written as i + 8 <= size, the condition is
        // false at once for an empty key, where size - 8 would wrap round to a huge number. The
        // assertion leaves only this helper, not the calling test.
        for (const std::string& line : AllLines())
            for (std::size_t i = 0; i + 8 <= key.size(); ++i)
                ASSERT_EQ(line.find(key.substr(i, 8)), std::string::npos) << "the key leaked into: " << line;
    }
};
}  // namespace

TEST(SDKInitializer, StartsEveryServiceInOrderWithoutWaiting) {
    struct Case {
        bool facebookAlreadyInitialized;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, EVERY_CALL_BUT_FACEBOOK_ANSWERS},
        {true,
         {"AdMob.Initialize", "AppLovin.SetSdkKey", "AppLovin.InitializeSdk", "Facebook.IsInitialized",
          "Facebook.ActivateApp", "Firebase.CheckAndFixDependenciesAsync"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facebookAlreadyInitialized ? "Facebook already initialised"
                                                  : "Facebook to initialise");
        StartUp t;
        // Has to be set before Begin, because the component asks Facebook.IsInitialized during
        // start-up and chooses between Init and ActivateApp by the answer.
        t.services.facebookAlreadyInitialized = c.facebookAlreadyInitialized;
        t.Begin();
        // No client has answered, yet every step has been started.
        EXPECT_EQ(t.services.Calls(), c.calls);
        EXPECT_EQ(t.services.ReceivedSdkKey().Reveal(), TestKey());
        EXPECT_EQ(t.services.ActivationCount(), c.facebookAlreadyInitialized ? 1 : 0);
        // More frames with still no answers: a component that repeated its start-up would lengthen
        // the list of calls.
        t.Frames(3);
        EXPECT_EQ(t.services.Calls().size(), c.calls.size()) << "start-up runs once";
        EXPECT_TRUE(t.warnings.empty());
        EXPECT_TRUE(t.errors.empty());
        t.ExpectKeyNeverLogged(TestKey());
    }
}

TEST(SDKInitializer, FacebookInitEndsInOneActivationOrOneWarning) {
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "init succeeds" : "init fails");
        StartUp t;
        t.services.facebookInitSucceeds = succeeds;
        t.Begin();
        ASSERT_TRUE(t.services.FinishFacebookInit());
        t.Frames(2);
        EXPECT_EQ(t.services.ActivationCount(), succeeds ? 1 : 0);
        if (succeeds) {
            EXPECT_TRUE(t.warnings.empty());
        } else {
            EXPECT_EQ(t.warnings, std::vector<std::string>{"Failed to Initialize the Facebook SDK"});
        }
        // Before the answer the last call was Firebase's check, so either name here comes from the
        // callback. It asks IsInitialized again and activates only if that is true; on failure the
        // question itself stays last.
        EXPECT_EQ(t.services.Calls().back(), succeeds ? "Facebook.ActivateApp" : "Facebook.IsInitialized");
    }
}

TEST(SDKInitializer, HidingTheGameFreezesGameTimeUntilItIsShownAgain) {
    StartUp t;
    t.Begin();
    // A scale other than 1 tells the two possible behaviours apart: putting the old scale back
    // would give 0.5, setting it afresh gives 1.
    t.engine.clock.SetTimeScale(0.5f);
    t.Frames(1);

    // The argument says whether the game is shown: false freezes it, true resumes it.
    ASSERT_TRUE(t.services.HideGame(false));
    EXPECT_EQ(t.engine.clock.TimeScale(), 0.0f);
    const float frozenAt = t.engine.clock.Time();
    t.Frames(5);
    EXPECT_EQ(t.engine.clock.Time(), frozenAt);

    ASSERT_TRUE(t.services.HideGame(true));
    EXPECT_EQ(t.engine.clock.TimeScale(), 1.0f) << "shown again means 1, whatever it was before the hide";
    t.Frames(1);
    // One frame at scale 1 adds a whole kFrame; at 0.5 it would add half. None of the five frozen
    // frames is caught up.
    EXPECT_FLOAT_EQ(t.engine.clock.Time(), frozenAt + TestEngine::kFrame);
}

TEST(SDKInitializer, DependencyStatusOtherThanAvailableIsOneErrorWrittenOnTheMainThread) {
    struct Case {
        DependencyStatus status;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {DependencyStatus::Available, {}},
        {DependencyStatus::UnavailableMissing,
         {"Could not resolve all Firebase dependencies: UnavailableMissing"}},
        {DependencyStatus::UnavailableUpdateRequired,
         {"Could not resolve all Firebase dependencies: UnavailableUpdateRequired"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DependencyStatusName(c.status)));
        StartUp t;
        t.Begin();
        // The answers arrive on a worker thread, as a real client's may.
        std::thread worker([&] {
            t.services.FinishAdMobInit();
            t.services.AnswerDependencyCheck(c.status);
        });
        // Joined before the next frame, so the answer is already there while nothing on the main
        // thread has run. The error must then be written by the frame; written straight from the
        // worker, it would set loggedOffMainThread.
        worker.join();
        t.Frames(1);
        EXPECT_EQ(t.errors, c.errors);
        EXPECT_FALSE(t.loggedOffMainThread);
        t.Frames(2);
        EXPECT_EQ(t.errors.size(), c.errors.size()) << "reported once";
    }
}

TEST(SDKInitializer, AnswersAfterTheComponentIsGoneAreDropped) {
    StartUp t;
    // Each late answer is chosen to leave a mark if it were still handled: a failed init would
    // warn, HideGame(false) would set the time scale to 0, and UnavailableOther would log an
    // error.
    t.services.facebookInitSucceeds = false;
    t.Begin();
    t.scene.Destroy(t.initializer->GetGameObject());
    t.Frames(1);
    EXPECT_TRUE(t.services.FinishFacebookInit());
    EXPECT_TRUE(t.services.HideGame(false));
    std::thread([&] { t.services.AnswerDependencyCheck(DependencyStatus::UnavailableOther); }).join();
    t.Frames(1);
    EXPECT_TRUE(t.warnings.empty());
    EXPECT_TRUE(t.errors.empty());
    EXPECT_EQ(t.engine.clock.TimeScale(), 1.0f);
}

TEST(SDKInitializer, AMissingOrMalformedKeySkipsAppLovinWithAWarningThatNeverShowsIt) {
    std::string badCharacter = TestKey();
    // Index 39 counts from 0, while the warning counts from 1 and so says character 40; likewise
    // index 0 below is character 1.
    badCharacter[39] = '!';
    std::string withSpace = TestKey();
    withSpace[0] = ' ';
    struct Case {
        const char* name;
        std::string key;
        std::string expectedWarningPart;
    };
    const Case cases[] = {
        {"missing", "", "no SDK key is configured (set BALLGAME_APPLOVIN_SDK_KEY"},
        {"one short", TestKey().substr(0, 85), "it has 85 characters, an SDK key has 86"},
        {"one long", TestKey() + "Q", "it has 87 characters"},
        {"a bad character", badCharacter, "character 40 is not a letter, a digit, '-' or '_'"},
        {"a space", withSpace, "character 1 is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartUp t;
        // Replaces the fixture's good key before Begin; the source text "the test settings" stays
        // and is looked for in the warning.
        t.services.settings.appLovinSdkKey = Secret(c.key);
        t.Begin();
        // Stops the test here when there is no warning, since warnings[0] is read next.
        ASSERT_EQ(t.warnings.size(), 1u);
        EXPECT_NE(t.warnings[0].find("AppLovin is not started"), std::string::npos) << t.warnings[0];
        EXPECT_NE(t.warnings[0].find(c.expectedWarningPart), std::string::npos) << t.warnings[0];
        // With no key there is no place it came from to name, so only the malformed ones are
        // checked for their source.
        if (!c.key.empty()) {
            EXPECT_NE(t.warnings[0].find("from the test settings"), std::string::npos) << t.warnings[0];
        }
        t.ExpectKeyNeverLogged(c.key);
        // The rest of the start-up goes on.
        EXPECT_EQ(t.services.Calls(),
                  (std::vector<std::string>{"AdMob.Initialize", "Facebook.IsInitialized", "Facebook.Init",
                                            "Firebase.CheckAndFixDependenciesAsync"}));
    }
}
