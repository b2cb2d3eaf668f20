// JsonText: every text parses or is refused with a place and a reason in the game's words,
// never quoting the text, never throwing.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/JsonText.h"
#include "support/RepositoryAssets.h"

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

namespace {
/// The types of every node in document order: a tree that holds 1 where another holds 1.0 differs.
std::string Shape(const nlohmann::json& node) {
    std::string shape = std::to_string(static_cast<int>(node.type()));
    if (node.is_structured()) {
        shape += '(';
        for (const auto& child : node) shape += Shape(child) + ',';
        shape += ')';
    }
    return shape;
}

/// Texts near the edges of the grammar, and the shipped data, each cut and spoiled byte by byte.
std::vector<std::string> SpoiledTexts() {
    std::vector<std::string> seeds = {
        R"({"a": [1, -2, 3.5, -0, 0.25e+2, 1E-3, 18446744073709551615, 18446744073709551616, -9223372036854775809]})",
        R"(["\u00e9\uD83D\uDE00\"\\\/\b\f\n\r\t", "é€😀", "", true, false, null, {}, []])",
        R"({"nested": {"deep": [[[{"x": {"y": [0]}}]]]}, "k": "v"})",
        "\xEF\xBB\xBF{\"bom\": 1}",
        std::string("[1] \0 [", 7),  // a NUL ends the text for the library
    };
    for (const char* name : {"levels.json", "tuning.json", "look.json", "sounds/win.json"}) {
        std::ifstream file(RepositoryAssets() / name, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const char oddBytes[] = "{}[]:,\"\\ue+-.0159tfnl\x01\x7f\xc3\xa9\xed\xf0\xff ";
    const std::string odd(oddBytes, sizeof oddBytes);  // its closing NUL too
    std::vector<std::string> texts;
    std::uint32_t random = 7;
    auto next = [&](std::size_t below) {
        random = random * 1664525u + 1013904223u;
        return static_cast<std::size_t>(random >> 8) % below;
    };
    for (const std::string& seed : seeds) {
        texts.push_back(seed);
        for (std::size_t cut = 0; cut < seed.size() && cut < 200; ++cut) texts.push_back(seed.substr(0, cut));
        for (int i = 0; i < 300; ++i) {
            std::string text = seed;
            for (int edits = 1 + static_cast<int>(next(3)); edits > 0 && !text.empty(); --edits) {
                const std::size_t at = next(text.size());
                switch (next(3)) {
                    case 0: text.erase(at, 1); break;
                    case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), odd[next(odd.size())]); break;
                    default: text[at] = odd[next(odd.size())]; break;
                }
            }
            texts.push_back(text);
        }
    }
    // Every byte that may begin a UTF-8 sequence in a string, before a continuation at the edges of the ranges.
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int next : {0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0}) {
            texts.push_back(std::string("[\"") + static_cast<char>(lead) + static_cast<char>(next) + "\x80\x80\"]");
        }
    }
    return texts;
}
}  // namespace

TEST(JsonText, ReadsAndRefusesExactlyAsTheLibrarysParser) {
    // The data files were written against nlohmann::json's reading: the same trees, numbers of the
    // same kinds, and every refusal placed on the same byte.
    for (const std::string& text : SpoiledTexts()) {
        SCOPED_TRACE(testing::PrintToString(text));
        nlohmann::json expected;
        std::string refusal;
        // ParseJsonText drops a leading byte-order mark and counts lines and columns after it.
        const std::string_view body = std::string_view(text).substr(text.starts_with("\xEF\xBB\xBF") ? 3 : 0);
        try {
            expected = nlohmann::json::parse(body.begin(), body.end());
        } catch (const nlohmann::json::parse_error& e) {
            // The library counts the end of the text as one more character read.
            const std::size_t at = e.byte == 0 ? 0 : e.byte - 1;
            std::size_t line = 1, column = 1;
            for (std::size_t i = 0; i < at && i < body.size(); ++i) {
                if (body[i] == '\n') ++line, column = 1;
                else ++column;
            }
            refusal = "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
        } catch (const nlohmann::json::out_of_range&) {
            refusal = "a number too large for any value";
        }
        nlohmann::json out;
        JsonFault fault;
        const bool read = ParseJsonText(text, out, fault, /*allowDuplicateKeys=*/true);
        if (refusal.empty()) {
            ASSERT_TRUE(read) << fault.path << ": " << fault.problem;
            EXPECT_EQ(out.dump(), expected.dump());
            EXPECT_EQ(Shape(out), Shape(expected));
        } else {
            ASSERT_FALSE(read);
            EXPECT_TRUE(fault.problem.starts_with(refusal)) << fault.problem << "\nexpected: " << refusal;
        }
    }
}
