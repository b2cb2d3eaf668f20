// A run started on a chosen level (--level) and the save: it is written only past that level, and never lowered.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/misc/TempDataFolder.h"
#include "progress/PlayerDataManager.h"
#include "progress/SaveFileFixture.h"
#include "support/TestEngine.h"

TEST(StartLevelSave, ARunStartedOnALevelNeverLowersTheSavedLevelOrRecord) {
    struct Case {
        const char* name;
        std::optional<std::vector<int>> saved;  // level, score, record in the file before
        int startLevel;
        int wins;
        std::optional<std::vector<int>> after;  // in the file after the pause (none: no file)
        bool toldKept;                          // the log says the save kept its higher level
    };
    const std::vector<Case> cases = {
        {"below a higher save", std::vector<int>{7, 120, 300}, 1, 1, std::vector<int>{7, 120, 300}, true},
        // Two wins bank 5 + 2 + 4 = 11, above the record of 9: only the record rises.
        {"below, raising the record", std::vector<int>{3, 5, 9}, 1, 2, std::vector<int>{3, 5, 11}, true},
        {"past the save", std::vector<int>{2, 10, 10}, 3, 1, std::vector<int>{4, 16, 16}, false},
        {"not past the start", std::nullopt, 3, 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        TempDataFolder folder;
        t.engine.paths.SetPersistentDataPath(folder.Path());
        if (c.saved) folder.Write("player.data", SaveFileBytes((*c.saved)[0], (*c.saved)[1], (*c.saved)[2]));
        PlayerDataManager& manager = t.scene.CreateObject("PlayerDataManager").AddComponent<PlayerDataManager>();
        manager.StartOnLevel(c.startLevel);
        t.scene.Start();
        for (int i = 0; i < c.wins; ++i) manager.GoToNextLevel();
        t.scene.SetApplicationPaused(true);

        if (c.after) EXPECT_EQ(folder.Read("player.data"), SaveFileBytes((*c.after)[0], (*c.after)[1], (*c.after)[2]));
        else EXPECT_FALSE(folder.Exists("player.data"));
        const bool told = std::any_of(t.infos.begin(), t.infos.end(), [](const std::string& line) {
            return line.find("the save is kept at its higher level") != std::string::npos;
        });
        EXPECT_EQ(told, c.toldKept);
    }
}
