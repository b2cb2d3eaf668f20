// The services' configuration: where the key comes from, the desktop
// stand-ins' answers, and bad files warned about by name without the key.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/AssetTestFolder.h"
#include "platform/services/ServiceSettings.h"
#include "support/TestEngine.h"

namespace {
// One letter repeated, so any leaked piece of the key is a run of that letter and easy to search
// for.
const std::string FILE_KEY(86, 'f');
// 43 + 43 = 86 characters, and nothing in common with FILE_KEY, so the tests can see which of the
// two won.
const std::string ENV_KEY = std::string(43, 'E') + std::string(43, '_');

// The lambda keeps its own copy of the map, so it outlives the argument. An unset variable gives
// nullopt and one set to nothing gives an empty string; the cases below tell these apart.
ServiceSettings::Environment FakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables](const char* name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}
}  // namespace

TEST(ServiceSettings, TheKeyComesFromTheFileOrTheEnvironmentWhichWins) {
    struct Case {
        const char* name;
        std::optional<std::string> file;  // nothing: no file
        std::map<std::string, std::string> environment;
        std::string key;
        bool keyFromFile;
    };
    // The raw strings supply the quotes around the key, giving an object with that single member.
    const std::string fileWithKey = R"({"appLovinSdkKey": ")" + FILE_KEY + R"("})";
    const Case cases[] = {
        {"nothing configured", std::nullopt, {}, "", false},
        {"the file", fileWithKey, {}, FILE_KEY, true},
        {"the environment", std::nullopt, {{"BALLGAME_APPLOVIN_SDK_KEY", ENV_KEY}}, ENV_KEY, false},
        {"both", fileWithKey, {{"BALLGAME_APPLOVIN_SDK_KEY", ENV_KEY}}, ENV_KEY, false},
        {"an empty variable", fileWithKey, {{"BALLGAME_APPLOVIN_SDK_KEY", ""}}, FILE_KEY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        AssetTestFolder folder;
        // Without a value no file is written at all, and the last check shows that a missing file
        // is no reason to warn.
        if (c.file) folder.Write("services.json", *c.file);
        const auto file = folder.Path() / "services.json";
        const ServiceSettings s = ServiceSettings::Read(file, t.engine.log, FakeEnvironment(c.environment));
        EXPECT_EQ(s.appLovinSdkKey.Reveal(), c.key);
        // The source follows the key that was used: empty without a key, otherwise the file's path
        // or the variable's name. An empty variable does not count as a key, so the file stays the
        // source.
        const std::string source = c.key.empty()   ? ""
                                   : c.keyFromFile ? file.string()
                                                   : "BALLGAME_APPLOVIN_SDK_KEY";
        EXPECT_EQ(s.appLovinSdkKeySource, source);
        EXPECT_TRUE(t.warnings.empty());
    }
}

TEST(ServiceSettings, DesktopAnswersComeFromTheFile) {
    TestEngine t;
    AssetTestFolder folder;
    folder.Write("services.json", R"({"facebookAvailable": false, "firebaseStatus": "UnavailableMissing"})");
    const ServiceSettings s = ServiceSettings::Read(folder.Path() / "services.json", t.engine.log, {});
    EXPECT_FALSE(s.facebookAvailable);
    EXPECT_EQ(s.firebaseStatus, DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(s.appLovinSdkKey.Empty());
    // Reading settings without a key is silent; the warning about it comes from SDKInitializer at
    // start-up.
    EXPECT_TRUE(t.warnings.empty());
}

TEST(ServiceSettings, BadFilesAreNamedWithTheFaultAndNeverShowTheKey) {
    struct Case {
        const char* name;
        std::string text;
        std::string fault;
        bool keyKept;  // the good key in the same file is still read
    };
    const std::string key = R"("appLovinSdkKey": ")" + FILE_KEY + R"(")";
    const Case cases[] = {
        {"not JSON", "{\n" + key + ",\n \"facebookAvailable\": tru }", "line 3, column", false},
        {"cut short", "{" + key, "not valid JSON", false},
        {"not an object", "[" + std::string("\"") + FILE_KEY + "\"]", "must be an object", false},
        {"key not text", R"({"appLovinSdkKey": 12})", "appLovinSdkKey: must be a string", false},
        {"unknown status", "{" + key + R"(, "firebaseStatus": "Sunny"})",
         "firebaseStatus: must be one of Available", true},
        {"switch not a bool", "{" + key + R"(, "facebookAvailable": "yes"})",
         "facebookAvailable: must be true or false", true},
        {"unknown setting", "{" + key + R"(, "colour": 1})",
         "an unknown setting \"colo...\" (6 characters) is ignored; the settings are appLovinSdkKey", true},
        {"key pasted as a name", "{\"" + FILE_KEY + "\": 1}", "an unknown setting \"ffff...\" (86 characters)", false},
        // A part of a key pasted as a name once showed whole, up to 32 characters.
        {"part of a key as a name", "{\"" + FILE_KEY.substr(0, 30) + "\": 1}",
         "an unknown setting \"ffff...\" (30 characters)", false},
        {"a number beyond any type", "{" + key + R"(, "facebookAvailable": 1e400})", "a number too large", false},
        {"too large", "{\"x\": \"" + std::string(70000, 'f') + "\"}", "more than the 65536 expected", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        AssetTestFolder folder;
        folder.Write("services.json", c.text);
        const auto file = folder.Path() / "services.json";
        const ServiceSettings s = ServiceSettings::Read(file, t.engine.log, {});
        // Exactly one warning for each bad file, and the test stops here otherwise, since
        // warnings[0] is read next.
        ASSERT_EQ(t.warnings.size(), 1u);
        const std::string& warning = t.warnings[0];
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the warning begins with the file's path.
        EXPECT_EQ(warning.rfind(file.string() + ": ", 0), 0u) << warning;
        EXPECT_NE(warning.find(c.fault), std::string::npos) << warning;
        // An unknown name is quoted by its first four characters, so "ffff..." is allowed and five
        // in a row is the shortest run that shows more than that.
        EXPECT_EQ(warning.find("fffff"), std::string::npos) << "the key leaked into: " << warning;
        EXPECT_EQ(s.appLovinSdkKey.Reveal(), c.keyKept ? FILE_KEY : "");
    }
}
