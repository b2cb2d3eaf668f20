// Clock-free helpers: transforms, curves, random ranges, prefs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Curve.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "support/TestEngine.h"
#include "support/TestTempPath.h"

namespace {
// Checks engine helpers against results worked out by hand: transforms, curves, random ranges and
// preferences kept in a JSON file. Transform tests that need objects take them from a TestEngine,
// while curves and random numbers are used on their own. The preference tests share a fixture that
// gives each one an empty directory and collects the log's warnings, so a test can write a file,
// load it and count the complaints. Vectors are compared component by component with a small
// tolerance, because turning through quaternions leaves rounding errors.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    // z 90 turns x onto y; then x 90 turns y onto z; then y 90 turns z onto x.
    const glm::quat q = Transform::FromEuler({90, 90, 90});
    // In the opposite order, y then x then z, the vector would go to -z, then y, then -x, so this
    // result pins the order down.
    ExpectNear(q * glm::vec3(1, 0, 0), glm::vec3(1, 0, 0));
    ExpectNear(Transform::ToEuler(Transform::FromEuler({10, 20, 30})), {10, 20, 30});
    // A negative angle comes back as its positive equal: -10 reads as 350.
    ExpectNear(Transform::ToEuler(Transform::FromEuler({-10, 0, 0})), {350, 0, 0});
}

TEST(Transform, ParentingKeepsWorldPlacementAndRotateAroundMovesAndTurns) {
    TestEngine t;
    GameObject& parent = t.scene.CreateObject("parent");
    GameObject& child = t.scene.CreateObject("child");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    child.GetTransform().SetPosition({10, 0, 1});
    // The world placement is kept, so the local one has to be worked out anew. The child is (0, 0,
    // 1) away from the parent, whose turn of 90 about y takes -x to z, which makes the local
    // position (-1, 0, 0).
    child.GetTransform().SetParent(&parent.GetTransform());
    ExpectNear(child.GetTransform().Position(), {10, 0, 1});
    ExpectNear(child.GetTransform().LocalPosition(), {-1, 0, 0});

    GameObject& orbit = t.scene.CreateObject("orbit");
    orbit.GetTransform().SetPosition({1, 0, 0});
    // Moves the object round the given point and turns it by the same angle: (1, 0, 0) goes to (0,
    // 1, 0), and its own z angle becomes 90.
    orbit.GetTransform().RotateAround({0, 0, 0}, {0, 0, 1}, 90);
    ExpectNear(orbit.GetTransform().Position(), {0, 1, 0});
    ExpectNear(orbit.GetTransform().EulerAngles(), {0, 0, 90});
}

TEST(Transform, WatchHearsEveryChangeOfTheWorldPlacementAndNothingElse) {
    struct Counter final : TransformWatch {
        int heard = 0;
        void OnTransformChanged() override { ++heard; }
    };
    TestEngine t;
    GameObject& root = t.scene.CreateObject("root");
    GameObject& child = t.scene.CreateObject("child", &root.GetTransform());
    GameObject& other = t.scene.CreateObject("other");
    Counter watch;
    child.GetTransform().Watch(watch);
    // Tells whether anything was heard since the last call and resets the count, so each check
    // covers only the step before it. How many notices one change sends is left open.
    auto heard = [&] {
        const bool any = watch.heard > 0;
        watch.heard = 0;
        return any;
    };
    other.GetTransform().SetPosition({1, 2, 3});
    EXPECT_FALSE(heard());
    (void)child.GetTransform().Position();
    // Reading the placement must not count as a change.
    EXPECT_FALSE(heard());
    // The child itself is not touched: a change of an ancestor has to reach the watch on its
    // descendant.
    root.GetTransform().SetEulerAngles({0, 0, 30});
    EXPECT_TRUE(heard());
    child.GetTransform().SetLocalScale(glm::vec3(2.0f));
    EXPECT_TRUE(heard());
    child.GetTransform().SetParent(&other.GetTransform());
    EXPECT_TRUE(heard());
    root.GetTransform().SetPosition({5, 0, 0});  // no longer an ancestor
    EXPECT_FALSE(heard());
    other.GetTransform().SetPosition({0, 0, 0});  // the new one is
    EXPECT_TRUE(heard());
    // `watch` is declared after the engine and so is destroyed before it; unwatching ends the link
    // while both are alive.
    child.GetTransform().Unwatch(watch);
    other.GetTransform().SetPosition({1, 0, 0});
    EXPECT_FALSE(heard());
}

TEST(Curve, HermiteThroughKeysAndHeldOutside) {
    const Curve linear = Curve::Linear();
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.25f);
    // Outside its keys the curve holds the value of the nearest end instead of going on along its
    // slope.
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(2.0f), 1.0f);
    const Curve ease = Curve::EaseInOut();
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
    // A curve without keys gives 0 everywhere it is asked here, rather than failing.
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 0.0f);
}

TEST(Curve, ReadsDataAndNamesWhatIsWrong) {
    // `error` is a piece of the message to look for, not the whole text. `at` and `expected` count
    // only for valid data.
    struct Case {
        const char* json;
        const char* error;  // nullptr: valid
        float at, expected;
    };
    // The second case maps the preset onto its own range: from (0, 60) to (1, 75) gives 75 at 1.
    // Two keys at the same time 0 are refused, since each key must come after the one before.
    const Case cases[] = {
        {R"("linear")", nullptr, 0.5f, 0.5f},
        {R"({"preset": "linear", "from": [0, 60], "to": [1, 75]})", nullptr, 1.0f, 75.0f},
        {R"({"keys": [[0, 0, 0, 2], [1, 1, 0, 0]]})", nullptr, 1.0f, 1.0f},
        {R"("bouncy")", "unknown curve preset", 0, 0},
        {R"({"keys": []})", "non-empty", 0, 0},
        {R"({"keys": [[0, 0], [0, 1]]})", "after the key before", 0, 0},
        {R"({"keys": [[0, "a"]]})", "key 0", 0, 0},
        {R"(42)", "preset name or an object", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Curve curve;
        std::string error;
        // Each text is well-formed JSON, so parse succeeds and the faults are left for FromJson to
        // find and name.
        const bool ok = Curve::FromJson(nlohmann::json::parse(c.json), curve, error);
        if (!c.error) {
            EXPECT_TRUE(ok) << error;
            EXPECT_FLOAT_EQ(curve.Evaluate(c.at), c.expected);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(Random, IntegerRangesExcludeTheTopRealRangesIncludeBoth) {
    Random r;
    r.Seed(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // The argument types choose the rule: integers 0 and 3 give 0, 1 or 2, while the float
        // call below may also return its top.
        const int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        // The bounds alone would also hold for a generator that never returned the bottom value.
        sawLow |= v == 0;
        const float f = r.Range(0.0f, 359.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 359.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty integer range gives its bottom value.
    EXPECT_EQ(r.Range(5, 5), 5);
}

struct PrefsFixture : ::testing::Test {
    std::filesystem::path dir = TestTempPath("ballgame-prefs");
    std::vector<std::string> warnings;
    Log log;
    void SetUp() override {
        // Clears what an interrupted run may have left; a missing directory is no error here.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        log.SetSink([this](LogLevel l, std::string_view m) {
            // The message is a view, so it is copied into a string to be kept after the call.
            if (l == LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    void Write(const std::string& text) { std::ofstream(dir / "prefs.json") << text; }
};

TEST_F(PrefsFixture, SavedValuesComeBack) {
    Prefs prefs;
    // The file does not exist yet. That is no fault: the defaults apply and no warning is logged.
    prefs.Load(dir / "prefs.json", log);
    EXPECT_EQ(prefs.GetInt("audio", 1), 1);
    prefs.SetInt("audio", 0);
    prefs.SetInt("vibr", 1);
    ASSERT_TRUE(prefs.Save(log));
    Prefs again;
    again.Load(dir / "prefs.json", log);
    // The default differs from the saved value, so a 0 can only come from the file.
    EXPECT_EQ(again.GetInt("audio", 1), 0);
    EXPECT_EQ(again.GetInt("vibr", 0), 1);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PrefsFixture, ADamagedFileReadsAsEmptyWithOneWarningAndStaysUntilTheNextSave) {
    Write("{\"audio\": 0,,,");
    Prefs prefs;
    prefs.Load(dir / "prefs.json", log);
    EXPECT_FALSE(prefs.HasKey("audio"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("prefs.json"), std::string::npos);
    prefs.Save(log);  // nothing changed: the damaged file is not overwritten
    std::ifstream in(dir / "prefs.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "{\"audio\": 0,,,");
}

TEST_F(PrefsFixture, PausingTheApplicationWritesThePrefs) {
    TestEngine t;
    t.engine.prefs.Load(dir / "prefs.json", log);
    t.scene.Start();
    t.engine.prefs.SetInt("vibr", 0);
    // No test code calls Save here: the pause itself has to write the file.
    t.scene.SetApplicationPaused(true);
    Prefs again;
    again.Load(dir / "prefs.json", log);
    EXPECT_EQ(again.GetInt("vibr", 1), 0);
}

TEST_F(PrefsFixture, OddValuesAreSkippedAndNamed) {
    // 18446744073709551615 once read as -1 with no word said.
    Write(R"({"audio": "loud", "vibr": 1, "big": 99999999999, "huge": 18446744073709551615, "low": -2147483649})");
    Prefs prefs;
    prefs.Load(dir / "prefs.json", log);
    EXPECT_EQ(prefs.GetInt("vibr"), 1);
    // "audio" is not a number, and the others do not fit a 32-bit int: "low" is just one below the
    // minimum of -2147483648. Each reads as absent instead of being cut to fit.
    for (const char* key : {"audio", "big", "huge", "low"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
    // One warning lists all the skipped keys, rather than one for each.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("audio, big, huge, low"), std::string::npos) << warnings[0];
}
}  // namespace
