// Opening a section for the editor and saving it: only its rows change, and the loader reads what was drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/SectionFile.h"
#include "app/assets/AssetFiles.h"
#include "app/assets/AssetReport.h"
#include "app/assets/LevelData.h"
#include "app/assets/SectionGrids.h"
#include "app/AssetTestFolder.h"

namespace {
// Sections here are 4 cells wide and 3 rows high. The rows in POOL and each SectionGrid(4, 3)
// below have to agree with that.
const LevelSetting SETTINGS(4, 3, 2, 5);

// Binary mode keeps the carriage returns, so a save that changed the Windows line ends would be
// noticed.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at line feeds and drops them but keeps a carriage return at the end of a line. A final
// line feed adds no empty line, so this list cannot tell whether the text ended with one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Two sections with comments, a comment between rows and Windows line ends in the second.
const std::string POOL =
    "// a pool of two\n"
    "= first\n"
    "....\n"
    ".#..\n"
    "....\n"
    "\n"
    "= second\r\n"
    "x...\r\n"
    "// keep me\r\n"
    "....\r\n"
    "..#.\r\n";
}  // namespace

TEST(SectionFile, SavingRewritesOnlyTheSectionsRowsAndTheLoaderReadsWhatWasDrawn) {
    AssetTestFolder folder;
    folder.Write("pool.txt", POOL);
    SectionFile file;
    std::string error;
    ASSERT_TRUE(OpenSectionFile(folder.Path() / "pool.txt", "second", SETTINGS, file, error)) << error;
    ASSERT_TRUE(file.hasSection);
    EXPECT_TRUE(file.problems.Empty()) << file.problems.ToString();
    // Row 0 is the bottom row, the last one in the file. The section's first line \"x...\" is
    // therefore y = 2 and its last line \"..#.\" is y = 0; the comment between them counts as no
    // row.
    EXPECT_EQ(file.grid.At(0, 2), GridCell::Death);
    EXPECT_EQ(file.grid.At(2, 0), GridCell::Neutral);

    SectionGrid edited = file.grid;
    // One edit in each row: clearing (0, 2) turns \"x...\" into \"....\", (3, 1) turns \"....\"
    // into \"...x\", and (1, 0) turns \"..#.\" into \".##.\".
    edited.Set(0, 2, GridCell::Empty);
    edited.Set(3, 1, GridCell::Death);
    edited.Set(1, 0, GridCell::Neutral);
    std::string message;
    ASSERT_TRUE(SaveSectionFile(file, edited, SETTINGS, message)) << message;

    const std::string saved = Read(folder.Path() / "pool.txt");
    std::vector<std::string> expected = Lines(POOL);
    expected[7] = "....\r";
    expected[9] = "...x\r";
    expected[10] = ".##.\r";
    EXPECT_EQ(Lines(saved), expected);
    // Checked separately because Lines gives the same result with or without the last line feed.
    EXPECT_EQ(saved.back(), '\n');

    // What the loader then reads, with its own grid reader and checks.
    AssetReport report;
    const auto sections = ReadSectionGrids(saved, "pool.txt", "pool", SETTINGS, true, report);
    EXPECT_TRUE(report.Empty()) << report.ToString();
    ASSERT_EQ(sections.size(), 2u);
    // Sections come back in file order, so index 1 is \"second\".
    EXPECT_EQ(SectionGrid::FromSection(sections[1].section, 4, 3), edited);
    EXPECT_EQ(sections[0].section.NeutralBlocks, std::vector<Coordinate>{Coordinate(1, 1)}) << "the other section stays";

    // Reopened, the editor finds the grid it saved.
    SectionFile again;
    ASSERT_TRUE(OpenSectionFile(folder.Path() / "pool.txt", "second", SETTINGS, again, error));
    EXPECT_EQ(again.grid, edited);
}

TEST(SectionFile, NewFilesAndNewSectionsStartEmptyAndAreWrittenInTheGridFormat) {
    AssetTestFolder folder;
    folder.Write("pool.txt", POOL);
    struct Case {
        const char* file;
        const char* name;
        const char* expectedName;
    };
    // The first case opens a file that does not exist, with no section name: this succeeds, and
    // the name is taken from the file name, \"fresh\". The second asks an existing file for a
    // section it lacks.
    for (const Case& c : {Case{"fresh.txt", "", "fresh"}, Case{"pool.txt", "third", "third"}}) {
        SectionFile file;
        std::string error, message;
        ASSERT_TRUE(OpenSectionFile(folder.Path() / c.file, c.name, SETTINGS, file, error)) << c.file;
        EXPECT_FALSE(file.hasSection) << c.file;
        EXPECT_EQ(file.sectionName, c.expectedName);
        EXPECT_EQ(file.grid, SectionGrid(4, 3));
        // Copied before the save, so that the prefix check compares with the text as it was
        // opened.
        const std::string before = file.text;
        SectionGrid grid(4, 3);
        // With three rows, y = 1 is the middle one, hence \"....\", \"..#.\", \"....\" in the
        // saved text.
        grid.Set(2, 1, GridCell::Neutral);
        ASSERT_TRUE(SaveSectionFile(file, grid, SETTINGS, message)) << message;
        const std::string saved = Read(folder.Path() / c.file);
        EXPECT_EQ(saved.substr(0, before.size()), before) << "what was there stays first";
        EXPECT_NE(saved.find("= " + std::string(c.expectedName) + "\n....\n..#.\n....\n"), std::string::npos)
            << saved;
        SectionFile again;
        ASSERT_TRUE(OpenSectionFile(folder.Path() / c.file, c.expectedName, SETTINGS, again, error));
        EXPECT_EQ(again.grid, grid);
    }
}

TEST(SectionFile, AFileTheLoaderRefusesOpensWithItsMessageAndIsKeptUntilASoundGridIsSaved) {
    AssetTestFolder folder;
    const std::string broken = "= bad\n....\n.q..\n";  // an unknown cell, and two rows of three
    folder.Write("bad.txt", broken);
    SectionFile file;
    std::string error, message;
    // Opening succeeds although the grid is faulty: the faults are collected in file.problems,
    // while the return value stays true.
    ASSERT_TRUE(OpenSectionFile(folder.Path() / "bad.txt", "", SETTINGS, file, error));
    const std::string name = DisplayName(folder.Path() / "bad.txt");
    EXPECT_TRUE(file.problems.Mentions(name + ": /bad: 2 rows, but SectionHeight is 3")) << file.problems.ToString();
    // Rows in messages also count from the bottom: the 'q' stands in the last line, so it is in
    // row 0, and its second place is column 1.
    EXPECT_TRUE(file.problems.Mentions(name + ": /bad/row 0/column 1: unknown cell 'q'")) << file.problems.ToString();

    // A grid that cannot be crossed is refused with the loader's words, and the file is untouched.
    SectionGrid sealed(4, 3);
    // Fills all four columns of the middle row, a wall with no gap from side to side.
    for (int x = 0; x < 4; ++x) sealed.Set(x, 1, GridCell::Neutral);
    EXPECT_FALSE(SaveSectionFile(file, sealed, SETTINGS, message));
    EXPECT_NE(message.find(name + ": /bad: cannot be crossed without fever"), std::string::npos) << message;
    EXPECT_EQ(Read(folder.Path() / "bad.txt"), broken);

    SectionGrid sound = sealed;
    // One open cell at the right end of the wall is enough to make the section passable, and gives
    // the row \"###.\".
    sound.Set(3, 1, GridCell::Empty);
    ASSERT_TRUE(SaveSectionFile(file, sound, SETTINGS, message)) << message;
    // The two old rows are replaced by three, so a save can change the number of lines, and the
    // unknown cell is gone with them.
    EXPECT_EQ(Read(folder.Path() / "bad.txt"), "= bad\n....\n###.\n....\n");
    // A successful save also clears the problems found on opening, so the same SectionFile can go
    // on being used.
    EXPECT_TRUE(file.problems.Empty()) << file.problems.ToString();
}
