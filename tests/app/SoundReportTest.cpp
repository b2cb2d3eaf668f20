// The shipped sounds against the mix rules, through the same report that
// `ballgame --sound-report` prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/AssetTestFolder.h"
#include "app/SoundReport.h"

TEST(SoundReportTest, TheShippedMixKeepsItsRules) {
    SoundReport report;
    std::string error;
    ASSERT_TRUE(BuildSoundReport(ShippedAssetsPath(), report, error)) << error;
    for (const auto& rule : report.rules) EXPECT_TRUE(rule.holds) << rule.rule << ": " << rule.measured;

    // The rules that matter most, read straight off the figures.
    for (const auto& stack : report.stacks) EXPECT_LT(stack.peakDb, -1.0f) << stack.name;
    EXPECT_GT(report.Find("fire")->measures.loudnessLufs, report.Find("feverLost")->measures.loudnessLufs);
    EXPECT_GE(report.Find("note")->measures.shareAbove300, 0.5f);

    std::ostringstream printed;
    PrintSoundReport(report, printed);
    EXPECT_NE(printed.str().find("| death on fire |"), std::string::npos);
}

TEST(SoundReportTest, ALoudStackBreaksTheRuleAndMissingDataIsNamed) {
    AssetTestFolder folder;
    std::filesystem::copy(ShippedAssetsPath(), folder.Path(), std::filesystem::copy_options::recursive);
    // A death at full scale stacked on fever lost and ringing notes clips.
    folder.Write("sounds/death.json", R"({"peak": 0.99, "layers": [{"wave": "square", "frequency": 440,
        "duration": 0.3, "envelope": {"attack": 0.002, "decay": 0.0, "sustain": 1.0, "release": 0.01}}]})");
    std::ostringstream out, errors;
    EXPECT_EQ(RunSoundReport(folder.Path(), out, errors), 1);
    EXPECT_NE(out.str().find("| no stack reaches -1 dBFS | loudest stack"), std::string::npos);
    EXPECT_NE(out.str().find("NO"), std::string::npos);

    std::filesystem::remove(folder.Path() / "sounds" / "fire.json");
    std::ostringstream out2, errors2;
    EXPECT_EQ(RunSoundReport(folder.Path(), out2, errors2), 2);
    EXPECT_NE(errors2.str().find("\"fire\""), std::string::npos) << errors2.str();
}

TEST(SoundReportTest, EachMixRuleFailsWhenItsSoundIsWrong) {
    // One shipped recipe swapped for a plain tone that breaks the rule named, close to its limit where the
    // limit is a figure, so a limit set wrong lets the tone through.
    auto tone = [](double peak, const char* wave, double hertz, double seconds, double attack = 0.002) {
        return R"({"peak": )" + std::to_string(peak) + R"(, "layers": [{"wave": ")" + wave + R"(", "frequency": )" +
               std::to_string(hertz) + R"(, "duration": )" + std::to_string(seconds) +
               R"(, "envelope": {"attack": )" + std::to_string(attack) +
               R"(, "decay": 0.0, "sustain": 1.0, "release": 0.01}}]})";
    };
    struct Case {
        const char* rule;
        const char* clip;
        std::string recipe;
    };
    const Case cases[] = {
        {"no stack reaches -1 dBFS", "death", tone(0.99, "square", 440, 0.3)},
        {"fire is louder than fever lost", "fire", tone(0.02, "sine", 600, 0.3)},
        {"the win is louder than fever lost", "win", tone(0.02, "sine", 600, 0.3)},
        {"fire is the loudest moment after the win", "fire", tone(0.05, "sine", 600, 0.3)},
        {"fire hits within 40 ms", "fire",  // rises for 60 ms, then dies away: its peak is at 60 ms
         R"({"peak": 0.7, "layers": [{"wave": "saw", "frequency": 600, "duration": 0.4,
             "envelope": {"attack": 0.06, "decay": 0.3, "sustain": 0.0, "release": 0.01}}]})"},
        // A fifth of its energy above 300 Hz, where half is asked for.
        {"the note sits where a phone speaker plays", "note",
         R"({"peak": 0.4, "layers": [{"wave": "sine", "frequency": 100, "duration": 0.1, "partials": [1, 0, 0, 0.5],
             "envelope": {"attack": 0.002, "decay": 0.0, "sustain": 1.0, "release": 0.01}}]})"},
        {"at most 4 notes ring at once", "note", tone(0.4, "sine", 440, 2.0)},
        {"the top note stays below Nyquist", "note", tone(0.4, "sine", 3000, 0.1)},
        {"death is heard on a phone and is not a note", "death", "copy of the note"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        AssetTestFolder folder;
        std::filesystem::copy(ShippedAssetsPath(), folder.Path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path recipe = folder.Path() / "sounds" / (std::string(c.clip) + ".json");
        if (c.recipe == "copy of the note") {
            std::filesystem::copy_file(folder.Path() / "sounds" / "note.json", recipe,
                                       std::filesystem::copy_options::overwrite_existing);
        } else {
            folder.Write("sounds/" + std::string(c.clip) + ".json", c.recipe);
        }
        SoundReport report;
        std::string error;
        ASSERT_TRUE(BuildSoundReport(folder.Path(), report, error)) << error;
        const auto rule = std::find_if(report.rules.begin(), report.rules.end(),
                                       [&](const SoundReport::Rule& r) { return r.rule == c.rule; });
        ASSERT_NE(rule, report.rules.end()) << "no such rule";
        EXPECT_FALSE(rule->holds) << rule->measured;
        EXPECT_FALSE(report.AllRulesHold());
    }
}
