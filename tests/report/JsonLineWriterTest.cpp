// JsonLineWriter: every line is one valid JSON object, whatever goes into it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "report/JsonLineWriter.h"

TEST(JsonLineWriter, EscapesTextWritesNoNumberJsonCannotReadAndCutsOverlongLinesWhole) {
    JsonLineWriter out;  // not opened: lines are built but go nowhere
    out.Begin();
    out.String("name", "a \"quoted\" back\\slash\nnew line \x01 and ümlaut");
    out.Float("nan", std::numeric_limits<float>::quiet_NaN());
    out.Float("inf", std::numeric_limits<float>::infinity());
    out.Float("small", 1e-7f);
    out.Vec2("v", {0.5f, -2.0f});
    out.IntPair("cell", -1, 12);
    out.BeginArray("list");
    out.ArrayString("x");
    out.ArrayString("y");
    out.EndArray();
    out.End();
    const nlohmann::json j = nlohmann::json::parse(out.Line());
    EXPECT_EQ(j["name"], "a \"quoted\" back\\slash\nnew line \x01 and ümlaut");
    EXPECT_TRUE(j["nan"].is_null());
    EXPECT_TRUE(j["inf"].is_null());
    EXPECT_FLOAT_EQ(j["small"].get<float>(), 1e-7f);
    EXPECT_EQ(j["v"], nlohmann::json({0.5, -2.0}));
    EXPECT_EQ(j["cell"], nlohmann::json({-1, 12}));
    EXPECT_EQ(j["list"], nlohmann::json({"x", "y"}));

    // A member that would not fit is left out with everything after it; the line stays an object.
    out.Begin();
    out.Int("frame", 7);
    out.String("huge", std::string(10000, 'a'));
    out.Int("after", 1);
    out.End();
    const nlohmann::json cut = nlohmann::json::parse(out.Line());
    EXPECT_EQ(cut, nlohmann::json({{"frame", 7}}));
}

TEST(JsonLineWriter, AFileThatCannotBeWrittenIsRefusedWithItsName) {
    JsonLineWriter out;
    std::string error;
    EXPECT_FALSE(out.Open("/nonexistent-folder/report.jsonl", error));
    EXPECT_NE(error.find("/nonexistent-folder/report.jsonl"), std::string::npos) << error;
    EXPECT_FALSE(out.IsOpen());
}
