// FileWatcher: changes, new files and removed files are reported once each, after they hold still.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "platform/core/FileWatcher.h"

namespace {
// Steps a FileWatcher by hand over real files: the test edits a temporary folder and calls Poll to
// move time on. The first poll after an edit stays silent, the second finds the file unchanged
// since then and reports it, and the third is silent again. Folder builds the tree afresh and
// deletes it at the end.
struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("ballgame-watch-" + std::to_string(::getpid()));
    Folder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "sub");
    }
    ~Folder() { std::filesystem::remove_all(path); }
    void Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so it is closed by the end of the statement and the bytes are
        // visible to the next Poll.
        std::ofstream(path / name, std::ios::binary | std::ios::trunc) << text;
    }
};
}  // namespace

TEST(FileWatcher, ReportsEachChangeOnceAfterItHoldsStill) {
    Folder folder;
    folder.Write("tuning.json", "{}");
    folder.Write("sub/a.txt", "a");
    folder.Write("sub/skip.md", "not watched");
    FileWatcher watcher;
    watcher.Watch(folder.path / "tuning.json");
    watcher.Watch(folder.path / "later.json");  // not there yet
    watcher.WatchFolder(folder.path / "sub", ".txt");
    EXPECT_TRUE(watcher.Poll().empty()) << "what is there at the start is not a change";

    folder.Write("tuning.json", "{ \"a\": 1 }");
    folder.Write("sub/b.txt", "new");
    folder.Write("sub/skip.md", "changed");
    std::filesystem::remove(folder.path / "sub" / "a.txt");
    folder.Write("later.json", "{}");
    EXPECT_TRUE(watcher.Poll().empty()) << "a file just written may be half saved";
    // The result is ordered by path, not by the order of edits or Watch calls. The removed a.txt
    // is listed like a changed file, and skip.md is absent because its ending is not ".txt".
    const std::vector<std::filesystem::path> expected{folder.path / "later.json", folder.path / "sub" / "a.txt",
                                                      folder.path / "sub" / "b.txt", folder.path / "tuning.json"};
    EXPECT_EQ(watcher.Poll(), expected);
    EXPECT_TRUE(watcher.Poll().empty()) << "each change is reported once";
}
