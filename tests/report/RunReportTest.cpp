// The run report: what a scripted run writes, line by line and in order; the
// ball sampled every N frames with no allocation; lines always well formed.
#include <gtest/gtest.h>

#include "ReportRig.h"
#include "ball/BallAutomaton.h"
#include "ball/LevelCollisionHandler.h"
#include "level/BlockPool.h"
#include "level/LevelSetting.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/CanvasGroup.h"
#include "support/AllocationCounter.h"
#include "ui/TouchDownButton.h"

namespace {
constexpr glm::vec2 kHome{270.0f, 420.0f};

struct RunReportTest : ::testing::Test {
    ReportRig rig;
    Game& g = rig.game;

    void Teleport(float y) {
        g.field.ballBody->SetPosition({0.0f, y});
        g.field.ballBody->SetVelocity({0.0f, 0.0f});
        rig.Frames(1);
    }
    /// Lifts the finger, waits for the button's window and taps it.
    void TapWhenLive(const TouchDownButton* button) {
        rig.finger.Release();
        auto live = [button] {
            return button->IsActiveAndEnabled() && CanvasGroup::CombinedAcceptsInput(button->GetGameObject());
        };
        for (int i = 0; i < 240 && !live(); ++i) rig.Frames(1);
        ASSERT_TRUE(live());
        rig.finger.Press(kHome);
        rig.finger.Release();
        rig.Frames(2);
    }
    void PressStart() {
        rig.finger.Press(kHome);
        rig.Frames(1);
    }
    GameObject& FirstBlock() { return (*g.field.level.NeutralBlockPool().begin())->GetGameObject(); }
};

/// "event" with its "state" where it has one: "game_state:won".
std::vector<std::string> Events(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> events;
    for (const nlohmann::json& l : lines) {
        std::string e = l["event"];
        if (l.contains("state")) e += ":" + l["state"].get<std::string>();
        events.push_back(e);
    }
    return events;
}

const nlohmann::json& First(const std::vector<nlohmann::json>& lines, const std::string& event) {
    for (const nlohmann::json& l : lines)
        if (l["event"] == event) return l;
    static const nlohmann::json none = nlohmann::json::object();
    return none;
}
}  // namespace

TEST_F(RunReportTest, AScriptedRunIsWrittenEventByEventInTheOrderItHappened) {
    const LevelSetting& s = rig.assets.levels.settings;
    const float e = static_cast<float>(s.EdgesHeight()), h = static_cast<float>(s.SectionHeight());
    rig.scene->Start();
    rig.Frames(2);
    PressStart();                                        // tap: the start window takes it
    rig.finger.MoveTo(kHome + glm::vec2(0.0f, 150.0f));  // drag up: gravity up
    rig.Frames(2);
    Teleport(e + 0.5f + 0.6f);            // past the first checkpoint: smoke
    Teleport(e + 0.5f + (h + 1) + 0.6f);  // past the second while smoking: fire
    g.field.collision->OnNeutralBlockCollision.Raise(FirstBlock());  // a block smashed on fire
    Teleport(e + 2.0f * (h + 1) + 3.0f);  // past the finish
    TapWhenLive(g.ui.nextButton);         // the next level
    PressStart();
    g.field.collision->OnDeathBlockCollision.Raise(FirstBlock());  // a death block, plain
    rig.Frames(1);
    TapWhenLive(g.ui.retryButton);  // the same level again

    const std::vector<nlohmann::json> lines = rig.Lines();
    const std::vector<std::string> expected = {
        "score", "game_state:pregame", "level", "game_state:playing",             // first level built
        "checkpoint", "score", "ball_state:smoke",                                // smoke
        "checkpoint", "score", "ball_state:fire", "explosion",                    // fire and its blast
        "hit", "broken",                                                          // a smash
        "ball_state:victory", "game_state:won", "score", "save", "won",           // the win, kept at once
        "ball_state:initial", "game_state:pregame", "level", "game_state:playing",  // next level
        "hit", "ball_state:dead", "dead", "score", "game_state:lost",             // a death
        "ball_state:initial", "game_state:playing",                               // the retry
    };
    EXPECT_EQ(Events(lines), expected);

    for (const nlohmann::json& l : lines) {
        EXPECT_TRUE(l["frame"].is_number_integer()) << l;
        EXPECT_TRUE(l["t"].is_number()) << l;
    }
    const nlohmann::json& level = First(lines, "level");
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["sections"], nlohmann::json({"beginner/open-field", "beginner/first-posts"}));
    EXPECT_EQ(level["seed"], 1234);
    EXPECT_EQ(First(lines, "checkpoint")["index"], 0);
    EXPECT_EQ(First(lines, "broken")["kind"], "neutral");
    const nlohmann::json& won = First(lines, "won");
    EXPECT_EQ(won["level"], 1);
    EXPECT_EQ(won["score"], won["record"]);
    EXPECT_EQ(won["score"], 1 + 1 + 2);  // two checkpoints and the bonus
    EXPECT_GT(won["seconds"].get<float>(), 0.0f);
    const nlohmann::json& dead = First(lines, "dead");
    EXPECT_EQ(dead["level"], 2);
    EXPECT_EQ(dead["killer"], "death block");
    EXPECT_TRUE(dead["cell"].is_array());
    const nlohmann::json& hit = First(lines, "hit");
    EXPECT_EQ(hit["section"], 0);  // the first pooled block: the open field's upper post
    EXPECT_EQ(hit["cell"], nlohmann::json({7, 8}));

    // Leaving the game is a pause, and the pause writes the save.
    rig.scene->SetApplicationPaused(true);
    const std::vector<nlohmann::json> end = rig.Lines();
    ASSERT_GE(end.size(), 2u);
    EXPECT_EQ(end[end.size() - 2]["event"], "pause");
    EXPECT_EQ(end.back()["event"], "save");
    EXPECT_EQ(end.back()["written"], true);
}

TEST(RunReportSampling, SamplesTheBallEveryNFramesAndAllocatesNothingInSteadyPlay) {
    ReportRig rig(3);
    rig.scene->Start();
    rig.finger.Press(kHome);
    rig.Frames(1);
    rig.finger.MoveTo(kHome + glm::vec2(0.0f, 40.0f));  // a gentle pull up through the empty start zone
    rig.Frames(6);
    const std::size_t before = rig.Lines().size();
    {
        alloc_count::Scope scope;
        rig.Frames(30);
        EXPECT_EQ(scope.Count(), 0u);
    }
    const std::vector<nlohmann::json> lines = rig.Lines();
    int samples = 0;
    for (std::size_t i = before; i < lines.size(); ++i) {
        if (lines[i]["event"] != "ball") continue;
        ++samples;
        EXPECT_EQ(lines[i]["frame"].get<long>() % 3, 0);
        EXPECT_EQ(lines[i]["position"].size(), 2u);
        EXPECT_EQ(lines[i]["velocity"].size(), 2u);
        EXPECT_GT(lines[i]["gravity"][1].get<float>(), 0.0f);
        EXPECT_EQ(lines[i]["state"], "initial");
    }
    EXPECT_EQ(samples, 10);
}

TEST(RunReportSaves, AFailedSaveIsReportedWithItsReason) {
    ReportRig rig;
    rig.scene->Start();
    rig.Frames(1);
    // The data folder turns out to be a file: the save at the pause cannot be written.
    std::ofstream(rig.dataDir / "not-a-folder") << "x";
    rig.t.engine.paths.SetPersistentDataPath(rig.dataDir / "not-a-folder");
    rig.scene->SetApplicationPaused(true);
    const std::vector<nlohmann::json> lines = rig.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["event"], "save");
    EXPECT_EQ(lines.back()["written"], false);
    EXPECT_NE(lines.back()["error"].get<std::string>().find("not-a-folder"), std::string::npos) << lines.back();
}
