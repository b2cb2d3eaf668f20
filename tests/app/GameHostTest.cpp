// The game host: the touch source chosen once, and the game built in the
// order its rules rely on (the report hears first, the bot acts last).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <typeinfo>

#include "app/AssetTestFolder.h"
#include "app/GameHost.h"
#include "bot/Bot.h"
#include "flow/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/input/ReplayRecorder.h"
#include "progress/PlayerDataManager.h"
#include "report/JsonLineWriter.h"
#include "report/RunReport.h"
#include "support/TestEngine.h"

namespace {
/// A finger that never touches.
class StillFinger : public TouchSource {
public:
    // Reports zero touches on each poll and leaves the span untouched. The tests compare only its
    // address, so it needs no behaviour.
    int Poll(long, std::span<Touch>) override { return 0; }
};
}  // namespace

// Each case also sets the options that should lose, so the result shows the precedence: finger,
// then replay, then bot. With none of them set the source stays null.
TEST(GameHost, TheTouchesComeFromTheFirstSourceThatApplies) {
    AssetTestFolder folder;
    // A short but well-formed replay: the screen size first, then a touch that begins in frame 1
    // and ends in frame 2 at the same point. It has to be readable, because an unreadable replay
    // makes Open fail.
    folder.Write("taps.replay", "screen 540 960\n1 began 270 400\n2 ended 270 400\n");
    // The options hold only a pointer to this, so it is declared outside the loop and outlives
    // every host.
    StillFinger finger;
    enum class Expect { Finger, Replay, Bot, None };
    struct Case {
        const char* what;
        HostOptions options;
        Expect source;
    };
    const std::string replay = (folder.Path() / "taps.replay").string();
    const Case cases[] = {
        {"a finger beats a replay and the bot", {.finger = &finger, .replay = replay, .bot = true}, Expect::Finger},
        {"a replay beats the bot", {.replay = replay, .bot = true}, Expect::Replay},
        {"the bot's finger", {.bot = true}, Expect::Bot},
        {"headless without any: no touches", {}, Expect::None},
    };
    for (const Case& c : cases) {
        // A fresh engine and host for each case, so no source chosen earlier can carry over.
        TestEngine t;
        // The table is const, so the settings common to all cases are filled in on a copy.
        HostOptions options = c.options;
        options.dataDir = folder.Path() / "data";
        options.services = false;
        GameHost host(t.engine, options);
        std::string error;
        ASSERT_TRUE(host.Open(error)) << c.what << ": " << error;
        // Sources are told apart by address, which proves that this very object was chosen and not
        // merely one of the same type.
        const TouchSource* source = host.Touches().Source();
        switch (c.source) {
            case Expect::Finger: EXPECT_EQ(source, &finger) << c.what; break;
            case Expect::Replay: EXPECT_EQ(source, &host.Replay()) << c.what; break;
            case Expect::Bot: EXPECT_EQ(source, &host.BotFinger()) << c.what; break;
            case Expect::None: EXPECT_EQ(source, nullptr) << c.what; break;
        }
        // This holds in the finger case too: a finger handed in through the options is not the
        // window's own.
        EXPECT_EQ(host.LiveTouches(), nullptr) << c.what << ": headless never reads the window's fingers";
        EXPECT_EQ(t.engine.Get<TouchInput>(), &host.Touches()) << c.what;
    }
}

TEST(GameHost, ARecordingWrapsTheChosenSourceAndIsWrittenOnRequest) {
    AssetTestFolder folder;
    TestEngine t;
    const std::filesystem::path file = folder.Path() / "out" / "run.replay";
    std::filesystem::create_directories(file.parent_path());
    GameHost host(t.engine, HostOptions{.dataDir = folder.Path(), .bot = true, .record = file.string(), .services = false});
    std::string error;
    ASSERT_TRUE(host.Open(error)) << error;
    // With recording on, the source is no longer the bot's finger itself but a recorder, hence a
    // check by type here instead of by address.
    EXPECT_NE(dynamic_cast<ReplayRecorder*>(host.Touches().Source()), nullptr);
    // No frame has run yet, so this also covers a recording without touches: the file must still
    // get its header line.
    ASSERT_TRUE(host.SaveRecording(error)) << error;
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(first.rfind("screen ", 0), 0u) << "a replay names its picture first: " << first;
}

TEST(GameHost, AReplayThatCannotBeReadStopsTheOpenWithItsFile) {
    AssetTestFolder folder;
    TestEngine t;
    // The named file is never written, so the failure comes from opening the replay. The message
    // must name the file, while its wording is left free.
    GameHost host(t.engine, HostOptions{.dataDir = folder.Path(),
                                        .replay = (folder.Path() / "missing.replay").string(),
                                        .services = false});
    std::string error;
    EXPECT_FALSE(host.Open(error));
    EXPECT_NE(error.find("missing.replay"), std::string::npos) << error;
}

TEST(GameHost, TheReportIsMadeBeforeTheGameAndTheBotAfterIt) {
    AssetTestFolder folder;
    TestEngine t;
    // Declared before the host, which keeps a pointer to it through the options, so the writer is
    // destroyed after the host.
    JsonLineWriter out;
    std::string error;
    ASSERT_TRUE(out.Open(folder.Path() / "report.jsonl", error)) << error;
    GameHost host(t.engine, HostOptions{.dataDir = folder.Path(),
                                        .assetsDir = ShippedAssetsPath(),
                                        .bot = true,
                                        .services = false,
                                        .report = &out});
    ASSERT_TRUE(host.Open(error)) << error;
    AssetReport report;
    // Both loads add to one report, and the sounds are tried only if the assets loaded. Assemble
    // comes after them.
    ASSERT_TRUE(host.LoadAssets(report) && host.LoadSounds(report)) << report.ToString();
    Game& game = host.Assemble();
    ASSERT_NE(host.Report(), nullptr);
    ASSERT_NE(host.GetBot(), nullptr);
    // Creation order is the order of every hook and subscription.
    const auto& components = host.GetScene().Components();
    // Gives a component's index in the scene's list, so a smaller number means it was created
    // earlier.
    auto at = [&](const Component* c) { return std::find(components.begin(), components.end(), c) - components.begin(); };
    EXPECT_LT(at(host.Report()), at(game.playerData)) << "the report hears each event before the game reacts";
    // Together with its neighbours this fixes the whole chain: report, player data, manager, bot.
    EXPECT_LT(at(game.playerData), at(game.manager));
    EXPECT_GT(at(host.GetBot()), at(game.manager)) << "the bot looks at a game that is already there";

    // A second assembly replaces the first on the same platform.
    host.DropScene();
    // The references taken above are not used from here on, since the scene they were reached
    // through is gone.
    EXPECT_FALSE(host.HasScene());
    EXPECT_EQ(host.Report(), nullptr);
    Game& again = host.Assemble();
    host.GetScene().Start();
    // The data folder is new and no level has been won in it, so the player data starts at level
    // 1.
    EXPECT_EQ(again.playerData->Level(), 1);
    // The scene with its report goes first, so the writer is closed only when no report is left to
    // use it.
    host.DropScene();
    out.Close();
}
