// The section editor driven by a replay of taps: it edits, undoes, saves, and the loader reads the result.
#include <gtest/gtest.h>

#include "app/ProgramRun.h"

#include <fstream>
#include <sstream>

#include "app/AssetTestFolder.h"
#include "app/CommandLine.h"
#include "app/SectionEditorRun.h"
#include "app/SectionFile.h"
#include "app/assets/GameAssets.h"
#include "editor/SectionView.h"

namespace {
/// Taps, one every ten frames, on the 540 x 960 picture the editor draws (the replay's y runs up).
class Taps {
public:
    explicit Taps(int columns, int rows) : m_view(columns, rows) {}
    Taps& Cell(int x, int y) {
        return At(m_view.CellLeft(x) + m_view.CellSize() / 2, m_view.CellTop(y) + m_view.CellSize() / 2);
    }
    Taps& Button(EditorButton button) {
        const SectionView::Rect r = m_view.ButtonRect(button);
        return At(r.x + r.w / 2, r.y + r.h / 2);
    }
    std::string Text() const { return "screen 540 960\n" + m_lines; }

private:
    Taps& At(float x, float y) {
        const float up = SectionView::HEIGHT - y;
        m_frame += 10;
        m_lines += std::to_string(m_frame) + " began " + std::to_string(x) + " " + std::to_string(up) + "\n";
        m_lines += std::to_string(m_frame + 1) + " ended " + std::to_string(x) + " " + std::to_string(up) + "\n";
        return *this;
    }
    SectionView m_view;
    std::string m_lines;
    long m_frame = 0;
};
}  // namespace

TEST(SectionEditorRun, AReplayOfTapsEditsUndoesAndSavesWhatTheLoaderThenReads) {
    AssetTestFolder folder;
    const std::filesystem::path data = folder.CopyShippedAssets();
    const std::filesystem::path pool = data / "sections" / "easy.txt";
    const std::string before = ReadFileText(pool);
    LevelSetting settings;
    AssetReport report;
    ASSERT_TRUE(LoadLevelSetting(data, settings, report)) << report.ToString();
    SectionFile opened;
    std::string error;
    ASSERT_TRUE(OpenSectionFile(pool, "gap-wall", settings, opened, error));

    // Row 0, columns 5 and 6: neutral, then death, undone to neutral, redone and undone again; then saved.
    Taps taps(settings.SectionWidth(), settings.SectionHeight());
    taps.Cell(5, 0).Cell(6, 0).Cell(6, 0)
        .Button(EditorButton::Undo).Button(EditorButton::Redo).Button(EditorButton::Undo)
        .Button(EditorButton::Save)
        .Button(EditorButton::Play);  // a play keeps its progress away from the designer's data folder
    folder.Write("taps.replay", taps.Text());

    CommandLine options;
    options.headless = true;
    options.replay = (folder.Path() / "taps.replay").string();
    options.editSection = pool.string();
    options.sectionName = "gap-wall";
    options.assetsDir = data.string();
    options.dataDir = (folder.Path() / "data").string();
    ASSERT_EQ(RunSectionEditor(options), 0);

    SectionGrid expected = opened.grid;
    expected.Set(5, 0, GridCell::Neutral);
    expected.Set(6, 0, GridCell::Neutral);
    SectionFile reopened;
    ASSERT_TRUE(OpenSectionFile(pool, "gap-wall", settings, reopened, error));
    EXPECT_EQ(reopened.grid, expected);
    // Byte for byte: the old text with that one row (the section's last line, row 0) rewritten.
    const std::size_t header = before.find("= gap-wall\n");
    ASSERT_NE(header, std::string::npos);
    std::size_t row0 = header;
    for (int line = 0; line < settings.SectionHeight(); ++line) row0 = before.find('\n', row0) + 1;
    std::string expectedText = before;
    expectedText.replace(row0, 11, ".....##....");
    EXPECT_EQ(ReadFileText(pool), expectedText);

    // The game's loader takes the folder as it now is.
    GameAssets assets;
    AssetReport loaded;
    EXPECT_TRUE(LoadGameAssets(data, assets, loaded)) << loaded.ToString();
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data" / "player.data"));
}

TEST(SectionEditorRun, ABadLevelSettingExitsWithTwoAndLeavesTheFileAlone) {
    AssetTestFolder folder;
    folder.Write("assets/levels.json", "{ \"settings\": { \"sectionWidth\": 0 } }");
    folder.Write("pool.txt", "= a\n");
    CommandLine options;
    options.headless = true;
    options.assetsDir = (folder.Path() / "assets").string();
    options.editSection = (folder.Path() / "pool.txt").string();
    EXPECT_EQ(RunSectionEditor(options), 2);
    EXPECT_EQ(ReadFileText(folder.Path() / "pool.txt"), "= a\n");
}
