// The shipped sounds against the mix rules, through the same report that
// `ballgame --sound-report` prints.
#include <gtest/gtest.h>

#include <sstream>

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
