// Tests of loading and checking designer data: each kind of bad data gets its own located message.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/AssetTestFolder.h"
#include "app/assets/AssetFiles.h"
#include "app/assets/GameAssets.h"
#include "app/assets/LookData.h"
#include "app/assets/TuningData.h"

using nlohmann::json;

namespace {
// A small but complete level set: 5 x 3 sections, room for 4 per level.
const char* LEVELS = R"({
  "settings": { "sectionWidth": 5, "sectionHeight": 3, "edgesHeight": 2, "maxSectionsCount": 4 },
  "beginnerTracks": [ { "Sections": ["pool/open"] } ],
  "ranges": [ { "MinLevel": 2, "MaxLevel": 3, "SectionsCount": 2 } ],
  "begginerMaxLevel": 3,
  "easySections": ["pool/open", "pool/gap"],
  "normalSections": ["pool/*"]
})";

// Line 8 is the gap wall, row 1 of "gap".
const char* POOL =
    "= open\n"
    ".....\n"
    ".....\n"
    ".....\n"
    "\n"
    "= gap\n"
    ".....\n"
    "##.##\n"
    ".....\n";

// The input of one load, valid as it stands. A test case changes one thing in it, and LoadLevels
// then writes it to disk as the loader expects to find it.
struct LevelFixture {
    json levels = json::parse(LEVELS);
    // Needed for text that a parsed `json` value cannot hold, such as a cut-off document or an
    // object with the same key twice.
    std::string levelsText;  // when set, written instead of `levels`
    std::string pool = POOL;
    // Set to false, this and `writeSections` leave their part out of the folder, which is how the
    // missing file and missing folder cases are made.
    bool writeLevels = true;
    bool writeSections = true;

    // Changes only the first match, and `from` must occur in the pool, because
    // std::string::replace throws when given npos as its position. Replacing ".....\n\n" with
    // "\n", for example, hits the last row of "open", the first one followed by a blank line, and
    // leaves that section with 2 rows.
    void Replace(const std::string& from, const std::string& to) {
        pool.replace(pool.find(from), from.size(), to);
    }
};

// Writes the fixture to a folder of its own, loads it through the real file reader and returns the
// report by value. The loaded data is dropped here; tests that look at the values call
// LoadLevelData themselves.
AssetReport LoadLevels(const LevelFixture& fixture) {
    AssetTestFolder folder;
    if (fixture.writeLevels) {
        folder.Write("levels.json", fixture.levelsText.empty() ? fixture.levels.dump(2) : fixture.levelsText);
    }
    if (fixture.writeSections) folder.Write("sections/pool.txt", fixture.pool);
    AssetReport report;
    LevelData data;
    const bool loaded = LoadLevelData(folder.Path(), data, report);
    // Holds for good and bad data alike: the loader returns true exactly when it reported nothing.
    // Checking it here covers each case that goes through this helper.
    EXPECT_EQ(loaded, report.Empty());
    return report;
}

// Turns each "\n" into "\r\n" and expects text that has no "\r\n" yet.
std::string WithCrLf(std::string text) {
    // After the insert the newline sits at `at + 1`, so the search goes on from `at + 2`; starting
    // any earlier would find the same newline again and never end. In "a\nb" the newline at 1
    // moves to 2, and the next search starts at 3.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, "\r");
    return text;
}

// Parses a shipped file without interpreting its values, so that a test can spoil one of them and
// pass the result to the reader. A shipped file that cannot be read fails the calling test here,
// with its problems printed.
json ShippedJson(const char* name) {
    json data;
    AssetReport report;
    EXPECT_TRUE(ReadJsonFile(ShippedAssetsPath() / name, data, report)) << report.ToString();
    return data;
}

json ShippedTuning() { return ShippedJson("tuning.json"); }

/// A way to spoil a shipped file and the problem the loader must name for it.
struct Spoiled {
    // Shown by SCOPED_TRACE when the case fails, since the cases of a table share the same
    // assertion lines.
    const char* name;
    std::function<void(json&)> spoil;
    // Holds file, path and reason, so a refusal at the wrong place or for another reason does not
    // pass.
    std::string message;
};

/// Each case spoils a copy of `shipped`; `read(data, report)` must refuse it, naming the case's problem.
template <std::size_t N, typename Read>
void ExpectEachRefused(const Spoiled (&cases)[N], const json& shipped, Read read) {
    for (const Spoiled& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils a fresh copy; otherwise the faults of earlier cases would pile up and
        // could hide that a later one goes unnoticed.
        json data = shipped;
        c.spoil(data);
        AssetReport report;
        EXPECT_FALSE(read(data, report));
        // The refusal alone proves little, since any fault makes `read` return false. The message
        // shows that the intended fault was found.
        EXPECT_TRUE(report.Mentions(c.message)) << "got:\n" << report.ToString();
    }
}
}  // namespace

// Starts from the valid LEVELS and POOL and breaks one thing per case, running the whole load from
// disk each time.
TEST(AssetLoading, LevelDataProblemsAreNamedByFileAndPlace) {
    // The function takes the whole fixture, not just the JSON, because cases also change the raw
    // text, the section grids or which files exist.
    struct Case {
        const char* name;
        std::function<void(LevelFixture&)> spoil;
        std::string message;
    };
    // The numbers in the messages follow from LEVELS. Level 1 takes the one fixed track; levels 2
    // and 3 lie in the range with SectionsCount 2 and draw from the easy pool; level 4 is past
    // begginerMaxLevel 3 and draws the full 4 from the normal pool. That is why an empty easy pool
    // is blamed on level 2 and an empty normal pool on level 4. Changing LEVELS or POOL also
    // shifts the expected counts and line numbers.
    const Case cases[] = {
        {"malformed JSON", [](LevelFixture& f) { f.levelsText = R"({"settings": {)"; },
         "levels.json: /: not valid JSON at line 1, column 15: the text ends before the data does"},
        {"duplicate key", [](LevelFixture& f) { f.levelsText = R"({"settings": {"sectionWidth": 5, "sectionWidth": 6}})"; },
         "levels.json: /settings/sectionWidth: the key \"sectionWidth\" appears twice in one object"},
        {"missing file", [](LevelFixture& f) { f.writeLevels = false; }, "levels.json: /: missing file"},
        // Counts and sizes a real game never needs once allocated gigabytes or overflowed.
        {"sections a level cannot hold", [](LevelFixture& f) { f.levels["settings"]["maxSectionsCount"] = 2000000000; },
         "levels.json: /settings/maxSectionsCount: 2000000000 is more than 50, the most the game allows here"},
        {"a million sections", [](LevelFixture& f) { f.levels["settings"]["maxSectionsCount"] = 1000000; },
         "levels.json: /settings/maxSectionsCount: 1000000 is more than 50"},
        {"edges no level needs", [](LevelFixture& f) { f.levels["settings"]["edgesHeight"] = 2000000000; },
         "levels.json: /settings/edgesHeight: 2000000000 is more than 64"},
        {"a section too wide", [](LevelFixture& f) { f.levels["settings"]["sectionWidth"] = 33; },
         "levels.json: /settings/sectionWidth: 33 is more than 32"},
        {"a number beyond an int", [](LevelFixture& f) { f.levels["begginerMaxLevel"] = 4294967296.0; },
         "levels.json: /begginerMaxLevel: 4.29497e+09 does not fit a whole number of the game"},
        {"missing grid folder", [](LevelFixture& f) { f.writeSections = false; },
         "sections: /: missing folder of section grids"},
        {"unknown key", [](LevelFixture& f) { f.levels["rangez"] = json::array(); },
         "levels.json: /rangez: unknown key (did you mean \"ranges\"?)"},
        {"wrong type", [](LevelFixture& f) { f.levels["begginerMaxLevel"] = "ten"; },
         "levels.json: /begginerMaxLevel: expected a whole number, found a string (\"ten\")"},
        {"missing value", [](LevelFixture& f) { f.levels["settings"].erase("edgesHeight"); },
         "levels.json: /settings/edgesHeight: missing value"},
        {"section height not positive", [](LevelFixture& f) { f.levels["settings"]["sectionHeight"] = 0; },
         "levels.json: /settings/sectionHeight: 0 is less than 1"},
        {"range longer than the tracker holds",
         [](LevelFixture& f) { f.levels["ranges"][0]["SectionsCount"] = 5; },
         "levels.json: /ranges/0/SectionsCount: 5 is more than MaxSectionCount (4)"},
        {"negative range length", [](LevelFixture& f) { f.levels["ranges"][0]["SectionsCount"] = -1; },
         "levels.json: /ranges/0/SectionsCount: -1 is less than 0"},
        {"range before level 1", [](LevelFixture& f) { f.levels["ranges"][0]["MinLevel"] = 0; },
         "levels.json: /ranges/0/MinLevel: 0 is less than 1 (levels are numbered from 1)"},
        {"range ending before it starts", [](LevelFixture& f) { f.levels["ranges"][0]["MaxLevel"] = 1; },
         "levels.json: /ranges/0/MaxLevel: 1 is less than MinLevel (2): the range covers no level"},
        {"track longer than the tracker holds",
         [](LevelFixture& f) { f.levels["beginnerTracks"][0]["Sections"] = json(5, "pool/open"); },
         "levels.json: /beginnerTracks/0/Sections: 5 sections, more than MaxSectionCount (4)"},
        {"empty easy pool that level 2 reaches",
         [](LevelFixture& f) { f.levels["easySections"] = json::array(); },
         "levels.json: /easySections: empty, but level 2 draws 2 sections from it"},
        {"empty normal pool", [](LevelFixture& f) { f.levels["normalSections"] = json::array(); },
         "levels.json: /normalSections: empty, but level 4 draws 4 sections from it"},
        {"unknown section", [](LevelFixture& f) { f.levels["easySections"][1] = "pool/gapp"; },
         "levels.json: /easySections/1: no section \"pool/gapp\" (did you mean \"pool/gap\"?)"},
        {"unknown grid file", [](LevelFixture& f) { f.levels["normalSections"][0] = "other/*"; },
         "levels.json: /normalSections/0: no section file \"sections/other.txt\""},
        {"ragged row", [](LevelFixture& f) { f.Replace("##.##", "##.#"); },
         "pool.txt: /gap/row 1: 4 cells, but SectionWidth is 5 (line 8)"},
        {"wrong height", [](LevelFixture& f) { f.Replace(".....\n\n", "\n"); },
         "pool.txt: /open: 2 rows, but SectionHeight is 3 (section starts at line 1)"},
        {"unknown cell", [](LevelFixture& f) { f.Replace("##.##", "##o##"); },
         "pool.txt: /gap/row 1/column 2: unknown cell 'o' at line 8"},
        {"section no ball can cross", [](LevelFixture& f) { f.Replace("##.##", "##x##"); },
         "pool.txt: /gap: cannot be crossed without fever"},
        {"two sections of one name", [](LevelFixture& f) { f.Replace("= gap", "= open"); },
         "pool.txt: /open: a second section of this name at line 6"},
        {"rows before any name", [](LevelFixture& f) { f.pool = "..x..\n" + f.pool; },
         "pool.txt: /: grid row before any \"= name\" line at line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per case brings back the valid defaults before the next fault is put in.
        LevelFixture fixture;
        c.spoil(fixture);
        const AssetReport report = LoadLevels(fixture);
        EXPECT_TRUE(report.Mentions(c.message)) << "got:\n" << report.ToString();
    }
}

// The counterpart of the refusals: data at the edge of the rules must load without a single
// problem. The second half then loads the unchanged set and compares the values, because an empty
// report does not show that they arrived correctly.
TEST(AssetLoading, LevelDataWithinTheRulesLoads) {
    struct Case {
        const char* name;
        std::function<void(LevelFixture&)> change;
    };
    const Case cases[] = {
        {"as written", [](LevelFixture&) {}},
        {"empty easy pool that no level reaches",
         [](LevelFixture& f) {
             // The range for levels 2 and 3 stays, but those levels now lie past the beginner
             // levels and draw from the normal pool, so the empty easy pool is never used.
             f.levels["begginerMaxLevel"] = 1;  // level 1 is a fixed track
             f.levels["easySections"] = json::array();
         }},
        {"empty levels and full-length levels",
         [](LevelFixture& f) {
             // SectionsCount 0 and 4 are the two ends of what is allowed here; the refused cases
             // above use -1 and 5. The second range also runs to level 9, well past
             // begginerMaxLevel 3, which is allowed too.
             f.levels["ranges"] = json::parse(R"([{"MinLevel": 2, "MaxLevel": 2, "SectionsCount": 0},
                                                  {"MinLevel": 3, "MaxLevel": 9, "SectionsCount": 4}])");
             // A fixed track may be empty as well, just as a range may ask for no sections.
             f.levels["beginnerTracks"][0]["Sections"] = json::array();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFixture fixture;
        c.change(fixture);
        // The streamed part is evaluated only on failure, so the second load happens just to print
        // the problems.
        EXPECT_TRUE(LoadLevels(fixture).Empty()) << LoadLevels(fixture).ToString();
    }

    // What loads is what the file says.
    AssetTestFolder folder;
    folder.Write("levels.json", LEVELS);
    folder.Write("sections/pool.txt", POOL);
    LevelData data;
    AssetReport report;
    ASSERT_TRUE(LoadLevelData(folder.Path(), data, report)) << report.ToString();
    EXPECT_EQ(data.settings.SectionWidth(), 5);
    // The settings are reachable in two ways, directly and through the database, and both must be
    // filled.
    EXPECT_EQ(data.database.Settings().MaxSectionCount(), 4);
    ASSERT_EQ(data.database.NormalSections().size(), 2u);
    const Section& gap = data.database.NormalSections()[1];
    EXPECT_EQ(gap.Name, "pool/gap");
    // Coordinates are column first, then row. "##.##" in row 1 blocks columns 0, 1, 3 and 4 and
    // leaves column 2 open. Being the middle of three rows, it is row 1 whether counted from the
    // top or the bottom, so this check says nothing about the direction.
    EXPECT_EQ(gap.NeutralBlocks, (std::vector<Coordinate>{{0, 1}, {1, 1}, {3, 1}, {4, 1}}));
    EXPECT_TRUE(gap.DeathBlocks.empty());
    ASSERT_EQ(data.database.BeginnerTracks().size(), 1u);
    EXPECT_EQ(data.database.BeginnerTracks()[0].Sections[0].Name, "pool/open");
    EXPECT_EQ(data.database.Ranges()[0].SectionsCount, 2);
}

// Spoils one value of the shipped tuning per case and passes the JSON straight to ReadTuning, with
// no file written.
TEST(AssetLoading, TuningProblemsAreNamedByGroupAndKey) {
    // Several values sit right at a limit on purpose: 65 curve keys are one more than the 64
    // allowed, and a radius of 0.5 makes the ball exactly as wide as a one-cell gap. The cases
    // rely on the names and structure of the shipped file, so renaming a group there means
    // changing its case here.
    const Spoiled cases[] = {
        {"zero duration", [](json& t) { t["timeManager"]["duration"] = 0; },
         "tuning.json: /timeManager/duration: a duration must be more than 0 seconds, not 0"},
        {"duration longer than anything lasts", [](json& t) { t["canvasFader"]["duration"] = 1000; },
         "tuning.json: /canvasFader/duration: 1000 seconds is longer than the 60 anything in the game lasts"},
        // 1e300 is a finite double but an infinite float; it once came through as infinity.
        {"a number no float holds", [](json& t) { t["gravityController"]["magnitude"] = 1e300; },
         "tuning.json: /gravityController/magnitude: 1e+300 is beyond the 10000 that any value of the game may reach"},
        {"a number that rounds to nothing", [](json& t) { t["levelController"]["rotationSpeed"] = 1e-300; },
         "tuning.json: /levelController/rotationSpeed: 1e-300 is too small to hold (write 0 for nothing)"},
        {"a vector part no float holds", [](json& t) { t["follow"]["distance"] = json::parse("[0, 1e300, 0]"); },
         "tuning.json: /follow/distance: part 1 of [x, y, z]: 1e+300 is beyond the 10000"},
        {"canvas height beyond any screen", [](json& t) { t["floatingTextManager"]["targetY"] = 2000000000; },
         "tuning.json: /floatingTextManager/targetY: 2000000000 is more than 10000"},
        {"missing value", [](json& t) { t["gravityController"].erase("magnitude"); },
         "tuning.json: /gravityController/magnitude: missing value"},
        {"missing group", [](json& t) { t.erase("lifter"); }, "tuning.json: /lifter: missing value"},
        {"misspelt key",
         [](json& t) {
             // The value is copied before the right key is erased, so the object holds a good
             // value under a wrong name. The reader must then name the stray key and suggest the
             // right one, not merely report a missing value.
             t["inputManager"]["topMarign"] = t["inputManager"]["topMargin"];
             t["inputManager"].erase("topMargin");
         },
         "tuning.json: /inputManager/topMarign: unknown key (did you mean \"topMargin\"?)"},
        {"wrong type in a vector", [](json& t) { t["follow"]["distance"] = json::parse(R"([0, "up", 0])"); },
         "tuning.json: /follow/distance: part 1 of [x, y, z]: expected a number, found a string (\"up\")"},
        {"bad curve", [](json& t) { t["fovModifier"]["filter"] = "bouncy"; },
         "tuning.json: /fovModifier/filter: unknown curve preset \"bouncy\""},
        {"a curve of more keys than any needs",
         [](json& t) {
             json keys = json::array();
             // The key times run upwards from 0 to 64, so their order is valid and only their
             // number can be at fault.
             for (int i = 0; i < 65; ++i) keys.push_back({i, 0});
             t["textAnimator"]["alphaFilter"] = json{{"keys", keys}};
         },
         "tuning.json: /textAnimator/alphaFilter: 65 keys, more than the 64 any curve of the game needs"},
        {"curve keys out of order",
         [](json& t) { t["textAnimator"]["alphaFilter"] = json::parse(R"({"keys": [[1, 0], [0, 1]]})"); },
         "tuning.json: /textAnimator/alphaFilter: key 1 must come after the key before it in time"},
        {"bad colour text", [](json& t) { t["textAnimator"]["color"] = "#12345"; },
         "tuning.json: /textAnimator/color: a colour text must be \"#rrggbb\" or \"#rrggbbaa\""},
        {"colour part out of range",
         [](json& t) { t["textAnimator"]["color"] = json::parse("[1.5, 0, 0, 1]"); },
         "tuning.json: /textAnimator/color: colour parts run from 0 to 1, not 1.5"},
        {"margin out of range", [](json& t) { t["inputManager"]["leftMargin"] = -0.1; },
         "tuning.json: /inputManager/leftMargin: -0.1 is outside 0..1"},
        {"margins leave no height",
         [](json& t) {
             // Each margin is within 0..1 by itself; only the sum, 0.6 + 0.5 = 1.1, breaks the
             // rule. The problem is reported at bottomMargin.
             t["inputManager"]["topMargin"] = 0.6;
             t["inputManager"]["bottomMargin"] = 0.5;
         },
         "tuning.json: /inputManager/bottomMargin: bottomMargin + topMargin is 1.1, more than 1"},
        {"field of view narrowing in fire", [](json& t) { t["fovModifier"]["maxFov"] = 50; },
         "tuning.json: /fovModifier/maxFov: 50 is not wider than minFov"},
        {"ball wider than a gap", [](json& t) { t["ball"]["radius"] = 0.5; },
         "tuning.json: /ball/radius: 0.5 is too wide for a one-cell gap"},
        {"no themes", [](json& t) { t["themeManager"]["themes"] = json::array(); },
         "tuning.json: /themeManager/themes: needs at least one theme"},
        {"theme colour missing", [](json& t) { t["themeManager"]["themes"][0].erase("UI"); },
         "tuning.json: /themeManager/themes/0/UI: missing value"},
        {"not an object", [](json& t) { t["camera"] = 3; },
         "tuning.json: /camera: expected an object, found the number 3"},
    };
    // The reader gets a new Tuning for each case, so nothing carries over from one to the next.
    // The path only gives the messages their file name, as the data is already in memory.
    ExpectEachRefused(cases, ShippedTuning(), [](const json& data, AssetReport& report) {
        Tuning tuning;
        return ReadTuning(data, "assets/tuning.json", tuning, report);
    });
}

// Builds the database in code and calls the check directly. Cells outside the grid cannot be
// written in a section file, where a cell's place in the text is its coordinate, so this is the
// way to reach that rule.
TEST(AssetLoading, ModelChecksCatchCellsOutsideTheGridAndSealedSections) {
    SectionDatabase database;
    database.SetSettings(LevelSetting(5, 3, 2, 4));
    // With no beginner levels, no level needs a fixed track or the easy pool. Both are left empty
    // here and must not add problems to the count below.
    database.SetBegginerMaxLevel(0);
    // In a grid of 5 x 3 the columns run from 0 to 4 and the rows from 0 to 2, so (5, 0) is one
    // column too far and (2, -1) one row too low. In "sealed", neutral blocks fill columns 0 to 2
    // of row 1 and death blocks fill 3 and 4; only both kinds together close the row.
    database.SetNormalSections({Section{"odd", {{5, 0}, {2, -1}}, {}},
                                Section{"sealed", {{0, 1}, {1, 1}, {2, 1}}, {{3, 1}, {4, 1}}}});
    AssetReport report;
    CheckLevelData(database, "levels.json", {}, report);
    EXPECT_TRUE(report.Mentions(
        "levels.json: /sections/odd/NeutralBlocks/0: cell (5, 0) lies outside the 5 x 3 grid"))
        << report.ToString();
    EXPECT_TRUE(report.Mentions("/sections/odd/NeutralBlocks/1: cell (2, -1) lies outside"));
    EXPECT_TRUE(report.Mentions("levels.json: /sections/sealed: cannot be crossed without fever"));
    // Two cells outside the grid and one sealed section, with nothing reported on top of them.
    EXPECT_EQ(report.Problems().size(), 3u);
}

// Puts one fault into each kind of data and runs the check over the whole folder, so it must carry
// on after the first bad file. A second run covers a folder with nothing in it.
TEST(AssetLoading, CheckCommandCollectsEveryProblemOfEveryFileAndExitsWithTwo) {
    AssetTestFolder folder;
    json levels = json::parse(LEVELS);
    // 9 is above the maxSectionsCount of 4 in LEVELS.
    levels["ranges"][0]["SectionsCount"] = 9;
    folder.Write("levels.json", levels.dump());
    // Rows are numbered from the bottom: the unknown cell is in the last text line of "walled" and
    // is expected as row 0, column 2. The "#####" row would also seal the section, but the
    // expected total leaves no room for a second problem about it.
    folder.Write("sections/pool.txt", std::string(POOL) + "= walled\n.....\n#####\n..o..\n");
    json tuning = ShippedTuning();
    tuning["canvasFader"]["duration"] = 0;
    folder.Write("tuning.json", tuning.dump());
    json look = ShippedJson("look.json");
    // The pair is [min, max], so 0.9 before 0.5 puts the minimum above the maximum.
    look["ball"]["smokeTrail"]["lifetime"] = {0.9, 0.5};
    folder.Write("look.json", look.dump());
    std::filesystem::create_directories(folder.Path() / "sounds");
    // The shipped recipes are copied first and one is removed afterwards, so the sounds add
    // exactly one problem.
    for (const auto& recipe : std::filesystem::directory_iterator(ShippedAssetsPath() / "sounds"))
        std::filesystem::copy_file(recipe.path(), folder.Path() / "sounds" / recipe.path().filename());
    std::filesystem::remove(folder.Path() / "sounds" / "win.json");

    std::ostringstream output, errors;
    EXPECT_EQ(RunAssetCheck(folder.Path(), output, errors), 2);
    const std::string text = errors.str();
    // The total matters as much as the messages: one each from levels, sections, tuning, look and
    // sounds makes 5. A follow-up problem caused by one of these faults would change it.
    for (const char* expected : {"/ranges/0/SectionsCount: 9 is more than MaxSectionCount (4)",
                                 "pool.txt: /walled/row 0/column 2: unknown cell 'o'",
                                 "tuning.json: /canvasFader/duration: a duration must be more than 0 seconds",
                                 "look.json: /ball/smokeTrail/lifetime: must be [min, max] with 0 <= min <= max",
                                 "sounds: /win: missing sound clip", "5 problems"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
    }
    // Problems go to the error stream only; nothing may be printed as normal output when the check
    // fails.
    EXPECT_TRUE(output.str().empty());

    // An empty folder: every file is named missing, and nothing breaks.
    AssetTestFolder empty;
    std::ostringstream emptyOutput, emptyErrors;
    EXPECT_EQ(RunAssetCheck(empty.Path(), emptyOutput, emptyErrors), 2);
    for (const char* expected :
         {"levels.json: /: missing file", "sections: /: missing folder", "tuning.json: /: missing file",
          "look.json: /: missing file", "sounds: /: cannot list the sound recipes"}) {
        EXPECT_NE(emptyErrors.str().find(expected), std::string::npos) << expected << "\nin:\n"
                                                                       << emptyErrors.str();
    }
}

// Feeds raw text to the loader, because these bytes and numbers would not survive being built as a
// `json` value and dumped.
TEST(AssetLoading, OddBytesInDataAreReportedNotTrusted) {
    struct Case {
        const char* name;
        std::string levels;
        std::string pool;
        std::string message;
    };
    // The junk string is given its length of 4 because it begins with a zero byte, at which a
    // plain C string would end. The 21 characters replaced are exactly `"begginerMaxLevel": 3`.
    // 1e30 is still a valid double and fails only as a whole number, while 1e999 is beyond any
    // double, hence the two different messages. In the grid case the replacement keeps five cells,
    // so the row length stays right and the control byte at column 1 is what gets named.
    const Case cases[] = {
        {"binary junk for JSON", std::string("\x00\xff\xfe{", 4), POOL,
         "levels.json: /: not valid JSON at line 1, column 1"},
        {"number too large",
         std::string(LEVELS).replace(std::string(LEVELS).find("\"begginerMaxLevel\": 3"), 21,
                                     "\"begginerMaxLevel\": 1e30"),
         POOL, "/begginerMaxLevel: 1e+30 does not fit a whole number of the game"},
        {"number too large for any type",
         std::string(LEVELS).replace(std::string(LEVELS).find("\"begginerMaxLevel\": 3"), 21,
                                     "\"begginerMaxLevel\": 1e999"),
         POOL, "levels.json: /begginerMaxLevel: a number too large for any value"},
        {"control byte and tab in a grid", LEVELS,
         std::string(POOL).replace(std::string(POOL).find("##.##"), 5, "#\x01.\t#"),
         "/gap/row 1/column 1: unknown cell byte \\x01"},
        {"Windows line ends", LEVELS, WithCrLf(POOL), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetTestFolder folder;
        folder.Write("levels.json", c.levels);
        folder.Write("sections/pool.txt", c.pool);
        LevelData data;
        AssetReport report;
        // The return value is not used, as the table holds both bad data and data that must load;
        // the report decides below.
        LoadLevelData(folder.Path(), data, report);
        // An empty message marks a case that must load without problems, as the grid with Windows
        // line ends does.
        if (c.message.empty()) {
            EXPECT_TRUE(report.Empty()) << report.ToString();
        } else {
            EXPECT_TRUE(report.Mentions(c.message)) << "got:\n" << report.ToString();
        }
    }
}

// Covers the upper limits on what a particle effect may ask for, then duplicate keys in a file
// read from disk.
TEST(AssetLoading, LookProblemsAreNamedAndNoEffectMayAskForMoreThanItShows) {
    // The limits differ by kind: 4096 for particle counts and bursts, 60 seconds for lifetimes and
    // durations, and 10000 for numbers in general. A lifetime of 1e300 therefore fails the general
    // limit, while 3600 passes that and fails the one of 60 seconds.
    const Spoiled cases[] = {
        // Once a 72 GB reserve at start-up.
        {"particles no effect shows", [](json& l) { l["ball"]["fireTrail"]["maxParticles"] = 2000000000; },
         "look.json: /ball/fireTrail/maxParticles: 2000000000 is more than 4096"},
        {"a burst beyond any effect", [](json& l) { l["confetti"]["burst"]["burst"] = 100000; },
         "look.json: /confetti/burst/burst: 100000 is more than 4096"},
        {"an endless emission", [](json& l) { l["ball"]["smokeTrail"]["emissionRate"] = 1e9; },
         "look.json: /ball/smokeTrail/emissionRate: 1e+09 is beyond the 10000"},
        {"particles living for ever",
         [](json& l) { l["ball"]["smokeTrail"]["lifetime"] = json::parse("[0.5, 1e300]"); },
         "look.json: /ball/smokeTrail/lifetime: must be [min, max]: 1e+300 is beyond the 10000"},
        {"particles living for hours",
         [](json& l) { l["ball"]["smokeTrail"]["lifetime"] = json::parse("[0.5, 3600]"); },
         "look.json: /ball/smokeTrail/lifetime: must be [min, max] with 0 <= min <= max <= 60"},
        {"an effect lasting a day", [](json& l) { l["confetti"]["burst"]["duration"] = 3600; },
         "look.json: /confetti/burst/duration: 3600 seconds is longer than the 60"},
    };
    ExpectEachRefused(cases, ShippedJson("look.json"), [](const json& data, AssetReport& report) {
        Look look;
        return ReadLook(data, "assets/look.json", look, report);
    });

    // Duplicate keys anywhere in a file are refused with their path; the last one no longer wins quietly.
    AssetTestFolder folder;
    // Written as text because a `json` object keeps one value per key, so the second drawnScale
    // could not be put in through it. The rest of the look data is absent, yet the duplicate must
    // still be named.
    folder.Write("look.json", R"({"ball": {"color": "#ffffff", "drawnScale": 1, "drawnScale": 9}})");
    Look look;
    AssetReport report;
    EXPECT_FALSE(LoadLook(folder.Path(), look, report));
    EXPECT_TRUE(report.Mentions("look.json: /ball/drawnScale: the key \"drawnScale\" appears twice in one object"))
        << report.ToString();
}

// A folder can bear the name of a data file, so existing under the right name is not enough to be
// read.
TEST(AssetLoading, FoldersInPlaceOfDataFilesAreNamedAsNotFiles) {
    AssetTestFolder folder;
    std::filesystem::create_directories(folder.Path() / "levels.json");
    // This also creates `sections` itself, so the folder of grids is present and only the entry
    // inside it is wrong.
    std::filesystem::create_directories(folder.Path() / "sections" / "walls.txt");
    LevelData data;
    AssetReport report;
    EXPECT_FALSE(LoadLevelData(folder.Path(), data, report));
    EXPECT_TRUE(report.Mentions("levels.json: /: is a folder, not a file")) << report.ToString();
    // Both messages are expected from a single load, so the sections must still be looked at after
    // levels.json has failed.
    EXPECT_TRUE(report.Mentions("sections/walls.txt: /: is a folder, not a file")) << report.ToString();
}
