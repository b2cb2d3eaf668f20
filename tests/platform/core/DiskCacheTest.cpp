// The disk cache gives back what was stored, and nothing for a file that is
// damaged, cut short or stored under another key; a shipped entry is checked
// the same way, and one that fails is named with what is wrong with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/DiskCache.h"
#include "support/TempCacheFolder.h"
#include "support/TempShippedFolder.h"

namespace fs = std::filesystem;

namespace {
// Stores a small payload under a kind and a key, then reads it back whole, damaged or under
// another key. Entries take two routes: Write and Read work in the cache folder and treat a bad
// file simply as absent, while WriteEntry and ReadShipped work on a shipped file and explain a
// refusal in a problem text. In the damage tests each case gets a fresh temporary folder, made
// before the first call, and a function that spoils the file between writing and reading.
const std::vector<std::uint8_t> PAYLOAD = {1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(DiskCache, GivesBackWhatWasStored) {
    TempCacheFolder cache;
    EXPECT_FALSE(disk_cache::Read("thing", 42).has_value());
    disk_cache::Write("thing", 42, PAYLOAD);
    EXPECT_EQ(disk_cache::Read("thing", 42), PAYLOAD);
    EXPECT_FALSE(disk_cache::Read("thing", 43).has_value()) << "another key";
    EXPECT_FALSE(disk_cache::Read("other", 42).has_value()) << "another kind";
    disk_cache::Write("other", 1, PAYLOAD);
    // A kind keeps one entry at a time: writing key 43 drops key 42 of the same kind and leaves
    // the other kind alone.
    disk_cache::Write("thing", 43, PAYLOAD);  // the sources changed: the old entry goes
    EXPECT_FALSE(disk_cache::Read("thing", 42).has_value());
    EXPECT_EQ(disk_cache::Read("thing", 43), PAYLOAD);
    EXPECT_EQ(disk_cache::Read("other", 1), PAYLOAD) << "other kinds stay";
}

TEST(DiskCache, ADamagedFileIsNoEntry) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 3); }},
        {"a payload byte changed",
         [](const fs::path& f) {
             // Opening for both reading and writing keeps the contents; writing alone would
             // truncate the file. The changed byte leaves the length as it was, so a size check
             // could not notice it.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(-2, std::ios::end);
             io.put('\x7f');
         }},
        {"not a cache file", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "hello"; }},
        {"empty", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }},
    };
    for (const auto& c : cases) {
        TempCacheFolder cache;
        disk_cache::Write("thing", 7, PAYLOAD);
        c.damage(cache.Only());
        EXPECT_FALSE(disk_cache::Read("thing", 7).has_value()) << c.name;
        // The damaged file is still in place here, so the write must cope with what is left of it.
        disk_cache::Write("thing", 7, PAYLOAD);  // made again, it replaces the damaged file
        EXPECT_EQ(disk_cache::Read("thing", 7), PAYLOAD) << c.name;
    }
}

TEST(DiskCache, AShippedEntryIsTakenWholeOrRefusedWithItsNameAndWhy) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> damage;
        // Entries are written with key 7, so reading with 8 stands for sources that have changed
        // since.
        std::uint64_t readKey;
        const char* why;
    } cases[] = {
        {"whole", [](const fs::path&) {}, 7, ""},
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 3); }, 7, "cut short"},
        {"a payload byte changed",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(-2, std::ios::end);
             io.put('\x7f');
         },
         7, "checksum"},
        {"not an entry", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "hello"; }, 7, "header"},
        {"made from other sources", [](const fs::path&) {}, 8, "other sources"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempShippedFolder shipped;
        const fs::path file = disk_cache::ShippedFile(shipped.folder, "thing");
        std::string problem;
        // Without a written file there is nothing to damage, so a failure ends the test here.
        ASSERT_TRUE(disk_cache::WriteEntry(file, 7, PAYLOAD, problem)) << problem;
        c.damage(file);
        const auto read = disk_cache::ReadShipped("thing", c.readKey, problem);
        // An empty reason marks the undamaged case, which must return the payload and leave no
        // problem text.
        if (*c.why == '\0') {
            EXPECT_EQ(read, PAYLOAD);
            EXPECT_EQ(problem, "");
            continue;
        }
        EXPECT_FALSE(read.has_value());
        // The message must hold both the file's path and the reason; the wording around them is
        // free.
        EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
    }
    TempShippedFolder none;
    // Filled beforehand so that the check below proves ReadShipped clears the text. A missing
    // entry counts as normal, unlike a damaged one.
    std::string problem = "left over";
    EXPECT_FALSE(disk_cache::ReadShipped("thing", 7, problem).has_value());
    EXPECT_EQ(problem, "") << "a game without a shipped entry says nothing";
}
}  // namespace
