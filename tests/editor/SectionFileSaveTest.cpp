// The editor's save as another program, a link or a byte-order mark would meet it: nothing on disk is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AssetTestFolder.h"
#include "app/ProgramRun.h"
#include "app/SectionFile.h"
#include "app/assets/AssetFiles.h"
#include "app/assets/AssetReport.h"
#include "app/assets/SectionGrids.h"
#include "platform/core/FileStore.h"

namespace {
namespace fs = std::filesystem;
// Saves an edited section over a real file in a temporary folder, then reads the result back
// through the game's loader. Each test writes a pool, opens one section with Open, alters the disk
// or the file's kind, and calls SaveSectionFile with the edited grid. SETTINGS is shared by the
// open, the save and the load, and its first two numbers match the 4 by 3 drawings in the pools.
const LevelSetting SETTINGS(4, 3, 2, 5);

// The tests depend on this exact text: the first line is 16 characters long, and column 3 is empty
// in both sections.
const std::string POOL =
    "// a pool of two\n"
    "= first\n"
    "....\n"
    ".#..\n"
    "....\n"
    "\n"
    "= second\n"
    "x...\n"
    "....\n"
    "..#.\n";

// Keeps the file as it was opened apart from the edited grid, because a save needs both: the
// opened state to compare with the disk, and the grid to write.
struct Opened {
    SectionFile file;
    SectionGrid edited;
};

// Opens a section and makes one edit in memory; the disk is not touched. Column 3 is empty in
// every section opened here, so setting (3, 0) to death is a real change that a save has to show.
Opened Open(const fs::path& path, const std::string& section) {
    Opened o;
    std::string error;
    EXPECT_TRUE(OpenSectionFile(path, section, SETTINGS, o.file, error)) << error;
    EXPECT_TRUE(o.file.hasSection) << path;
    EXPECT_TRUE(o.file.problems.Empty()) << o.file.problems.ToString();
    o.edited = o.file.grid;
    o.edited.Set(3, 0, GridCell::Death);
    return o;
}

/// The sections the game's loader reads from `path`, with its problems.
std::vector<GridSection> Load(const fs::path& path, AssetReport& report) {
    std::string text;
    if (!ReadTextFile(path, text, report)) return {};
    return ReadSectionGrids(text, DisplayName(path), path.stem().string(), SETTINGS, true, report);
}

// The mask keeps the permission, set-id and sticky bits and drops the file type, so a regular file
// with owner read and write gives exactly 0600. stat follows links, so a link would report its
// target's mode.
unsigned Mode(const fs::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 07777;
}
}  // namespace

// Covers both kinds of outside change: one beside the edited section, which is merged, and one
// inside it, which stops the first save.
TEST(SectionFileSave, ChangesMadeOnDiskWhileTheEditorIsOpenAreKeptOrTheSaveIsRefused) {
    AssetTestFolder folder;
    const fs::path path = folder.Path() / "pool.txt";
    folder.Write("pool.txt", POOL);
    Opened o = Open(path, "first");

    // Another program edits the comment and appends a section: the save draws into its text.
    std::string theirs = POOL;
    // The 16 characters replaced are the whole first line without its newline, so the section
    // lines stay intact.
    theirs.replace(0, 16, "// a pool of three");
    theirs += "\n= third\n....\n....\n....\n";
    folder.Write("pool.txt", theirs);
    std::string message;
    ASSERT_TRUE(SaveSectionFile(o.file, o.edited, SETTINGS, message)) << message;
    // The message is filled on a successful save too, to tell the designer that the text on disk
    // had moved on.
    EXPECT_NE(message.find("changed by another program"), std::string::npos) << message;
    const std::string saved = ReadFileText(path);
    EXPECT_EQ(saved.rfind("// a pool of three\n", 0), 0u) << saved;
    AssetReport report;
    const auto sections = Load(path, report);
    ASSERT_EQ(sections.size(), 3u) << saved;
    EXPECT_EQ(SectionGrid::FromSection(sections[0].section, 4, 3), o.edited);

    // Another program redraws this very section: nothing is written until the designer saves again.
    std::string redrawn = saved;
    // The 8 skips "= first" and its newline, so the four characters replaced are the first row of
    // that section's drawing.
    redrawn.replace(redrawn.find("= first\n") + 8, 4, "####");
    folder.Write("pool.txt", redrawn);
    o.edited.Set(0, 0, GridCell::Neutral);
    ASSERT_FALSE(SaveSectionFile(o.file, o.edited, SETTINGS, message));
    EXPECT_NE(message.find("section \"first\" too"), std::string::npos) << message;
    EXPECT_EQ(ReadFileText(path), redrawn);
    // The same call with the same grid now goes through: the refusal served as the warning, and
    // the designer's drawing replaces the other program's "####" row.
    ASSERT_TRUE(SaveSectionFile(o.file, o.edited, SETTINGS, message)) << message;
    report = AssetReport();
    EXPECT_EQ(SectionGrid::FromSection(Load(path, report)[0].section, 4, 3), o.edited);
}

TEST(SectionFileSave, TheSaveWritesThroughALinkKeepsTheModeAndRefusesAReadOnlyFile) {
    AssetTestFolder folder;
    std::string message;

    // A link to the section file stays a link; the file it names is saved.
    folder.Write("real.txt", POOL);
    // The target is relative, so it resolves from the link's own folder and not from the working
    // directory.
    fs::create_symlink("real.txt", folder.Path() / "pool.txt");
    // A link planted at the temporary name, and a leftover of an older editor's save.
    folder.Write("victim.txt", "untouched");
    // The temporary name is taken from real.txt, the file the link leads to. A save that wrote
    // through whatever stands at that name would change victim.txt, which is compared below.
    fs::create_symlink(folder.Path() / "victim.txt", TemporaryFileFor(folder.Path() / "real.txt"));
    folder.Write("pool.txt.saving", "half a save");
    RemoveSectionFileLeftovers(folder.Path() / "pool.txt");
    // symlink_status looks at the entry itself, so even a link with no target would count as still
    // there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.Path() / "pool.txt.saving")));
    Opened linked = Open(folder.Path() / "pool.txt", "second");
    ASSERT_TRUE(SaveSectionFile(linked.file, linked.edited, SETTINGS, message)) << message;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.Path() / "pool.txt")));
    EXPECT_NE(ReadFileText(folder.Path() / "real.txt"), POOL);
    EXPECT_EQ(ReadFileText(folder.Path() / "victim.txt"), "untouched");

    // A private file stays private.
    folder.Write("private.txt", POOL);
    fs::permissions(folder.Path() / "private.txt", fs::perms::owner_read | fs::perms::owner_write);
    Opened priv = Open(folder.Path() / "private.txt", "first");
    ASSERT_TRUE(SaveSectionFile(priv.file, priv.edited, SETTINGS, message)) << message;
    // A save that puts a new file in place has to carry the mode over; otherwise the new file
    // would get the default permissions.
    EXPECT_EQ(Mode(folder.Path() / "private.txt"), 0600u);

    // A read-only file is refused with a message, and left as it was.
    folder.Write("locked.txt", POOL);
    fs::permissions(folder.Path() / "locked.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Opened locked = Open(folder.Path() / "locked.txt", "first");
    EXPECT_FALSE(SaveSectionFile(locked.file, locked.edited, SETTINGS, message));
    EXPECT_NE(message.find("locked.txt: is read-only"), std::string::npos) << message;
    EXPECT_EQ(ReadFileText(folder.Path() / "locked.txt"), POOL);
}

TEST(SectionFileSave, AByteOrderMarkIsReadPastAndKeptAndTheSaveIsOneTheLoaderTakes) {
    const struct {
        const char* name;
        std::string text;
        std::string section;
    } cases[] = {
        {"before a comment", std::string(BYTE_ORDER_MARK) + POOL, "second"},
        {"just before the section's line", std::string(BYTE_ORDER_MARK) + "= gap-wall\n#...\n#...\n#...\n", "gap-wall"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetTestFolder folder;
        const fs::path path = folder.Path() / "pool.txt";
        folder.Write("pool.txt", c.text);
        AssetReport before;
        // Two sections in the first case and one in the second; the save must leave the number
        // unchanged.
        const std::size_t count = Load(path, before).size();
        EXPECT_TRUE(before.Empty()) << before.ToString();

        Opened o = Open(path, c.section);
        std::string message;
        ASSERT_TRUE(SaveSectionFile(o.file, o.edited, SETTINGS, message)) << message;
        const std::string saved = ReadFileText(path);
        EXPECT_EQ(saved.rfind(BYTE_ORDER_MARK, 0), 0u) << "the mark is kept";
        AssetReport after;
        const auto sections = Load(path, after);
        EXPECT_TRUE(after.Empty()) << after.ToString();
        ASSERT_EQ(sections.size(), count) << saved;  // no second section of the same name
        // The last section is the edited one in both cases: "second" ends its pool, and "gap-wall"
        // is alone in its file.
        EXPECT_EQ(SectionGrid::FromSection(sections.back().section, 4, 3), o.edited);
    }
}
