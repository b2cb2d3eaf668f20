// FileStore: the one safe file write and the one whole-file read, with links, modes and special files.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/FileStore.h"

namespace {
namespace fs = std::filesystem;

// Runs the file functions against real files in a temporary folder named after the process id, so
// test programs running side by side do not share it. The fixture empties the folder before each
// test and deletes it afterwards. Put and Get go through plain streams, so a file is prepared and
// inspected without the code under test, while Write is the route into WriteFileAtomically. The
// tests then compare contents, links, modes, inodes and the temporary name beside the target.
struct FileStoreTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("ballgame-filestore-" + std::to_string(::getpid()));
    FileStoreTest() {
        // A run ended by a signal, such as the alarm below, skips the destructor, and a later
        // process can get the same id.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~FileStoreTest() override { fs::remove_all(dir); }

    static void Put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    static std::string Get(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Passes the text as a pointer and a length, so a zero byte inside it would not end the data.
    static void Write(const fs::path& file, const std::string& text) {
        WriteFileAtomically(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100600
    // becomes 0600. stat follows links, so a link yields the mode of its target. If stat fails,
    // the zeroed struct gives 0.
    static unsigned Mode(const fs::path& file) {
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info.st_mode & 07777;
    }
};

// It is bind that creates the entry in the folder, and closing the descriptor does not remove it,
// so the socket file is still there for the checks. The function returns void because ASSERT_EQ
// needs that.
void MakeSocket(const fs::path& file) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", file.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}
}  // namespace

TEST_F(FileStoreTest, SpecialFilesAreRefusedAtOnceByTheReadAndTheWrite) {
    const struct {
        const char* kind;
        // A plain function pointer is enough because the lambdas capture nothing; the path arrives
        // as an argument.
        void (*make)(const fs::path&);
    } cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a socket", MakeSocket},
        {"a character device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const fs::path file = dir / "special";
        // Every case uses the same name, so the previous special file has to go first. For the
        // device case this removes the link and not /dev/zero behind it.
        fs::remove_all(file);
        c.make(file);
        const std::string expected = std::string("is ") + c.kind + ", not a plain file";
        EXPECT_EQ(NotAPlainFile(file), expected);
        ::alarm(20);  // a read that blocks in open ends the test program instead of hanging it
        try {
            ReadWholeFile(file, 1024);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            // The read must give exactly this reason, for example "is a FIFO, not a plain file".
            // The write's message only has to contain it, since it may say more around it.
            EXPECT_EQ(std::string(e.what()), expected);
        }
        try {
            Write(file, "new");
            ADD_FAILURE() << "written";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
        ::alarm(0);
        // This follows links, so in the device case it looks at /dev/zero and would notice a plain
        // file put in the link's place.
        EXPECT_FALSE(fs::is_regular_file(file));  // left as it was
        // symlink_status does not follow links, so even a dangling link left at the temporary name
        // would count as existing.
        EXPECT_FALSE(fs::exists(fs::symlink_status(TemporaryFileFor(file))));
    }
}

TEST_F(FileStoreTest, AWriteGoesThroughLinksKeepsTheModeAndNeverFollowsALinkAtTheTemporaryName) {
    // A link to the file: the file it names gets the new bytes, the link stays a link.
    Put(dir / "real", "old");
    // A relative target is resolved from the link's own folder, so the working directory does not
    // matter.
    fs::create_symlink("real", dir / "link");
    Write(dir / "link", "new");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link")));
    EXPECT_EQ(Get(dir / "real"), "new");

    // A link planted at the temporary name: removed, not written through.
    Put(dir / "victim", "untouched");
    Put(dir / "save", "old");
    fs::create_symlink(dir / "victim", TemporaryFileFor(dir / "save"));
    Write(dir / "save", "new");
    EXPECT_EQ(Get(dir / "victim"), "untouched");
    // Renaming a planted link over the target would make save itself a link. Get alone would not
    // show that, because it reads through links.
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(dir / "save")));
    EXPECT_EQ(Get(dir / "save"), "new");

    // The mode is kept; a new file is made as usual.
    Put(dir / "private", "old");
    // Owner read and write add up to 0600, a mode a new file does not get under the common umask
    // of 022, so a replacement that forgot the old mode would show.
    fs::permissions(dir / "private", fs::perms::owner_read | fs::perms::owner_write);
    Write(dir / "private", "new");
    EXPECT_EQ(Mode(dir / "private"), 0600u);
    Write(dir / "fresh", "new");
    EXPECT_EQ(Get(dir / "fresh"), "new");
}

TEST_F(FileStoreTest, AReadOnlyFileIsRefusedAndKept) {
    Put(dir / "locked", "old");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::group_read);
    try {
        Write(dir / "locked", "new");
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("locked: is read-only"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Get(dir / "locked"), "old");
    // Owner read 0400 and group read 0040 make 0440; the refusal must not loosen the mode on its
    // way out.
    EXPECT_EQ(Mode(dir / "locked"), 0440u);
}

TEST_F(FileStoreTest, APendingFileReplacesItsTargetOnlyWhenCommitted) {
    Put(dir / "out", "old");
    {
        // The inner block ends this object's life without a Commit, and its destructor then
        // removes the temporary file. The checks have to come after the closing brace.
        PendingFile abandoned(dir / "out");
        Put(abandoned.Temporary(), "half");
    }
    EXPECT_EQ(Get(dir / "out"), "old");
    EXPECT_FALSE(fs::exists(TemporaryFileFor(dir / "out")));

    PendingFile kept(dir / "out");
    Put(kept.Temporary(), "whole");
    kept.Commit();
    EXPECT_EQ(Get(dir / "out"), "whole");
    // kept is still alive here, so it is Commit and not the destructor that made the temporary
    // name disappear.
    EXPECT_FALSE(fs::exists(kept.Temporary()));

    // A missing parent folder is reported by the constructor, before a caller has produced any
    // bytes.
    EXPECT_THROW(PendingFile(dir / "no-such-folder" / "out"), std::runtime_error);
}

TEST_F(FileStoreTest, LeftoversOfAnInterruptedWriteAreRemovedButAFolderThereIsKept) {
    Put(dir / "player.data", "save");
    Put(TemporaryFileFor(dir / "player.data"), "cut short");
    // True means that a leftover was found and removed; the target beside it is not touched.
    EXPECT_TRUE(RemoveLeftoverOfWrite(dir / "player.data"));
    EXPECT_FALSE(fs::exists(TemporaryFileFor(dir / "player.data")));
    EXPECT_EQ(Get(dir / "player.data"), "save");

    fs::create_directory(TemporaryFileFor(dir / "prefs.json"));
    // A folder is not something a cut-off write leaves, so it is kept and the result is false.
    EXPECT_FALSE(RemoveLeftoverOfWrite(dir / "prefs.json"));
    EXPECT_TRUE(fs::is_directory(TemporaryFileFor(dir / "prefs.json")));
}

namespace {
// The hook is a plain function pointer and cannot carry a test object, so what it hears goes into
// a global.
std::vector<fs::path> g_heard;  // what the file-written hook was told, in order
void Heard(const fs::path& file) { g_heard.push_back(file); }

ino_t Inode(const fs::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_ino;
}
}  // namespace

TEST_F(FileStoreTest, AFileThatAlreadyHoldsTheBytesIsLeftAsItIsAndAnyOtherIsReplaced) {
    // A replace renames a new file over the old one: a new inode. Left alone, the file keeps its own.
    const struct {
        const char* name;
        // The file's content before "level 5" is written. The shorter and longer cases catch a
        // comparison that stops at the end of either text: "level 55" begins with all of "level
        // 5".
        const char* onDisk;
        bool replaced;
    } cases[] = {
        {"the same bytes", "level 5", false},
        {"one byte differs", "level 6", true},
        {"cut short", "level", true},
        {"run on", "level 55", true},
        {"empty", "", true},
    };
    SetFileWrittenHook(&Heard);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "save";
        Put(file, c.onDisk);
        // Taken after Put, so only what Write does can change the number. A new file made while
        // the old one still exists cannot share its inode.
        const ino_t before = Inode(file);
        // Drops what earlier cases reported, so the check below proves exactly one call for this
        // write.
        g_heard.clear();
        Write(file, "level 5");
        EXPECT_EQ(Get(file), "level 5");
        EXPECT_EQ(Inode(file) != before, c.replaced);
        EXPECT_FALSE(fs::exists(TemporaryFileFor(file)));
        EXPECT_EQ(g_heard, std::vector<fs::path>{file}) << "the host hears of an unchanged file too";
    }
    // The hook outlives this test unless it is unset, and later writes would keep adding to
    // g_heard.
    SetFileWrittenHook(nullptr);

    // Unchanged bytes do not make a read-only file writable: it is refused as before.
    Put(dir / "locked", "level 5");
    fs::permissions(dir / "locked", fs::perms::owner_read);
    EXPECT_THROW(Write(dir / "locked", "level 5"), std::runtime_error);
}
