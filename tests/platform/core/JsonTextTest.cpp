// JsonText: every text parses or is refused with a place and a reason in the game's words,
// never quoting the text, never throwing.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/JsonText.h"

TEST(JsonText, BadTextIsRefusedWithItsPlaceAndNeverQuoted) {
    struct Case {
        const char* name;
        std::string text;
        std::string path;
        std::string problem;
    };
    const Case cases[] = {
        {"cut short", R"({"a": [1, 2)", "/", "not valid JSON at line 1, column 12: the text ends before the data does"},
        {"a stray comma", "{\"a\": 1,\n}", "/", "not valid JSON at line 2, column 1: unexpected '}'"},
        {"empty", "", "/", "not valid JSON at line 1, column 1: the text ends before the data does"},
        {"a control byte", "{\"a\": \x01}", "/", "not valid JSON at line 1, column 7: unexpected byte 0x01"},
        {"a key twice", R"({"a": {"b": [1, {"c": 1, "c": 2}]}})", "/a/b/1/c", "the key \"c\" appears twice in one object"},
        {"a key twice at the top", R"({"a": 1, "a": 2})", "/a", "the key \"a\" appears twice in one object"},
        {"a number beyond a double", R"({"gain": [1, 1e999]})", "/gain/1", "a number too large for any value"},
        // Found by fuzzing the prefs: text that looks like the parser's own words once cut the
        // message at the wrong place and threw out of the parse.
        {"the parser's words in the text", "20020016e045\"s!!.36i*_9 - llast read: '36i*_96\xb3" "4\x19", "/",
         "not valid JSON at line 1, column 47: unexpected byte 0xB3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json out;
        JsonFault fault;
        EXPECT_FALSE(ParseJsonText(c.text, out, fault));
        EXPECT_EQ(fault.path, c.path);
        EXPECT_EQ(fault.problem, c.problem);
    }
}

TEST(JsonText, DuplicateKeysPassWhereAllowedAndGoodTextParses) {
    nlohmann::json out;
    JsonFault fault;
    ASSERT_TRUE(ParseJsonText(R"({"a": 1, "a": 2})", out, fault, /*allowDuplicateKeys=*/true));
    EXPECT_EQ(out["a"], 2);
    ASSERT_TRUE(ParseJsonText(R"([{"x": 1}, {"x": 2}])", out, fault));  // the same key in two objects
    EXPECT_EQ(out[1]["x"], 2);
}
