// Serializer: a named file of the persistent data folder, written in one step and read back without losing a
// bad file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/misc/TempDataFolder.h"
#include "platform/serialization/NrbfStream.h"
#include "platform/serialization/Serializer.h"
#include "support/TestEngine.h"

namespace {

// A storable type whose stream length varies with its content.
struct Note {
    // Stored one member per value, so a longer list makes a longer file.
    std::vector<std::int32_t> values;

    BinaryObject ToBinaryObject() const {
        BinaryObject o;
        o.libraryName = "Tests";
        o.className = "Note";
        // The index makes the names v0, v1, v2 and so on; they must differ because WriteNrbf
        // refuses two members of one name.
        for (std::size_t i = 0; i < values.size(); ++i) o.AddInt32("v" + std::to_string(i), values[i]);
        return o;
    }
    // Turns a decoded object back into a Note, or returns nothing and says why in `problem`. That
    // text ends up in the load warning straight after the file's path, so it is worded to follow
    // on from it.
    static std::optional<Note> FromBinaryObject(const BinaryObject& o, std::string& problem) {
        if (o.className != "Note") {
            problem = "holds a '" + o.className + "'";
            return std::nullopt;
        }
        Note note;
        // Values are taken in stream order and the member names are ignored; a member that is not
        // an Int32 counts as 0.
        for (const BinaryMember& m : o.members) note.values.push_back(m.AsInt32().value_or(0));
        return note;
    }
};

// Gives each test its own empty data folder and a serializer that works in it. Member order
// matters: the engine must exist before the serializer, which is built from its paths and log, and
// is destroyed after it.
struct SerializerTest : ::testing::Test {
    TestEngine t;
    TempDataFolder folder;
    Serializer serializer{t.engine.paths, t.engine.log};

    // The path is set after the serializer has been built, so the tests rely on it being looked up
    // at the time of a load or save.
    SerializerTest() { t.engine.paths.SetPersistentDataPath(folder.Path()); }
};

}  // namespace

// No file is the normal state before the first save, so it must not be reported as a problem.
TEST_F(SerializerTest, NoFileLoadsNothingAndSaysNothing) {
    EXPECT_FALSE(serializer.LoadFromPersistentDataPath<Note>("note.data").has_value());
    EXPECT_TRUE(t.warnings.empty());
    EXPECT_TRUE(t.errors.empty());
}

// The second save is shorter on purpose: six values, then one. Writing over the old file without
// cutting it would leave bytes of the first save behind the new end record.
TEST_F(SerializerTest, SaveReplacesTheWholeFileAndLoadsItBack) {
    serializer.SaveToPersistentDataPath("note.data", Note{{1, 2, 3, 4, 5, 6}});
    serializer.SaveToPersistentDataPath("note.data", Note{{-7}});

    EXPECT_EQ(folder.Read("note.data"),
              WriteNrbf(Note{{-7}}.ToBinaryObject()));  // no tail of the longer save
    // The temporary name must be free again after a successful save.
    EXPECT_FALSE(folder.Exists("note.data.tmp"));
    const std::optional<Note> back = serializer.LoadFromPersistentDataPath<Note>("note.data");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->values, std::vector<std::int32_t>{-7});
    EXPECT_TRUE(t.warnings.empty());
}

// A save goes through note.data.tmp, so a failure there leaves note.data as the previous save
// wrote it.
TEST_F(SerializerTest, AFailedSaveThrowsNamingTheFileAndKeepsTheLastGoodOne) {
    serializer.SaveToPersistentDataPath("note.data", Note{{1}});
    const std::vector<std::uint8_t> good = folder.Read("note.data");
    std::filesystem::create_directory(folder / "note.data.tmp");  // the temporary file cannot be made

    try {
        serializer.SaveToPersistentDataPath("note.data", Note{{2}});
        ADD_FAILURE() << "the save should fail";
    } catch (const std::runtime_error& e) {
        // The message must hold the full path, so that a player's log tells which file could not
        // be written.
        EXPECT_NE(std::string(e.what()).find((folder / "note.data").string() + ": the save failed"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(folder.Read("note.data"), good);
}

// Covers files that fail in different places: some in decoding, and one in Note's own check of the
// class. In each case the original stays and note.data.bad receives the same bytes, so a later
// save cannot destroy the only copy.
TEST_F(SerializerTest, AnUnreadableFileWarnsOnceStaysAsItWasAndIsCopiedAside) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> content;
        const char* problem;
    };
    // A well-formed stream with a foreign class name gets through ReadNrbf and is turned down by
    // Note::FromBinaryObject, which supplies the text after the path.
    BinaryObject other = Note{{1}}.ToBinaryObject();
    other.className = "Other";
    // Exactly at the limit, the file must still be read and fail on its content; only a larger one
    // is refused for its size.
    const std::vector<std::uint8_t> largest(Serializer::MAX_FILE_BYTES, 'x');
    const std::vector<Case> cases = {
        {"empty", {}, "cannot be read: byte 0: the data is empty"},
        {"another format", Bytes("level=3\n"),
         "cannot be read: byte 0: the data does not begin with a header record"},
        {"as large as a save may be", largest, "cannot be read: byte 0: the data does not begin with a header record"},
        {"another class", WriteNrbf(other), "holds a 'Other'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.warnings.clear();
        // Clears the previous case's copy, so the one checked below comes from this load.
        std::filesystem::remove(folder / "note.data.bad");
        folder.Write("note.data", c.content);

        EXPECT_FALSE(serializer.LoadFromPersistentDataPath<Note>("note.data").has_value());
        ASSERT_EQ(t.warnings.size(), 1u);
        const std::string& warning = t.warnings[0];
        // rfind with position 0 matches only at the start, so the warning has to begin with the
        // path and the problem.
        EXPECT_EQ(warning.rfind((folder / "note.data").string() + ": " + c.problem, 0), 0u) << warning;
        EXPECT_NE(warning.find("a copy is kept as note.data.bad"), std::string::npos) << warning;
        EXPECT_EQ(folder.Read("note.data"), c.content);
        EXPECT_EQ(folder.Read("note.data.bad"), c.content);
    }
}

// Past the size limit the file is renamed without being read, so a huge file costs neither memory
// nor disk space. Unlike in the copied cases, note.data is then gone.
TEST_F(SerializerTest, AFileLargerThanAnySaveIsMovedAsideNotCopied) {
    // 100 MB, sparse: a copy would write it all out again.
    folder.Write("note.data", Bytes("x"));
    // 100u << 20 is 104857600, the number in the warning; the part added after the one written
    // byte reads as zeros.
    std::filesystem::resize_file(folder / "note.data", 100u << 20);

    EXPECT_FALSE(serializer.LoadFromPersistentDataPath<Note>("note.data").has_value());
    ASSERT_EQ(t.warnings.size(), 1u);
    EXPECT_EQ(t.warnings[0], (folder / "note.data").string() +
                                 ": cannot be read: is 104857600 bytes, more than the 65536 expected; it is moved to "
                                 "note.data.bad");
    EXPECT_FALSE(folder.Exists("note.data"));
    EXPECT_EQ(std::filesystem::file_size(folder / "note.data.bad"), 100u << 20);

    serializer.SaveToPersistentDataPath("note.data", Note{{4}});  // the next save starts afresh
    EXPECT_EQ(serializer.LoadFromPersistentDataPath<Note>("note.data")->values, std::vector<std::int32_t>{4});
}

// The kind of file is checked before it is opened: opening a FIFO to read can wait for a writer,
// and /dev/zero has no end. Such an entry is left in place, without the copy that an unreadable
// plain file gets.
TEST_F(SerializerTest, AFolderFifoOrDeviceInPlaceOfTheFileIsReportedNeitherReadNorCopied) {
    // Each of these would block the load, or never end it, if it were opened and read as a file.
    const struct {
        const char* kind;
        // A plain function pointer is enough because the lambdas capture nothing. They return
        // void, which ASSERT_EQ needs in the FIFO case.
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a character device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        t.warnings.clear();
        // Removes what the previous case made, whatever its kind. For the device it takes away the
        // symbolic link and leaves /dev/zero alone.
        std::filesystem::remove_all(folder / "note.data");
        c.make(folder / "note.data");
        ::alarm(20);  // a load that blocks ends the test program instead of hanging it
        EXPECT_FALSE(serializer.LoadFromPersistentDataPath<Note>("note.data").has_value());
        ::alarm(0);
        ASSERT_EQ(t.warnings.size(), 1u);
        EXPECT_NE(t.warnings[0].find(std::string("note.data: cannot be read: is ") + c.kind + ", not a plain file"),
                  std::string::npos)
            << t.warnings[0];
        EXPECT_FALSE(folder.Exists("note.data.bad"));
        // Nor is it replaced by a save: the file there is not the game's to overwrite.
        EXPECT_THROW(serializer.SaveToPersistentDataPath("note.data", Note{{1}}), std::runtime_error);
    }
}
