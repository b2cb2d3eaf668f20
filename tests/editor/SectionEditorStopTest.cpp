// The section editor asked to stop by SIGTERM: it ends, and its unsaved edits are kept beside the file.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "app/AssetTestFolder.h"
#include "app/CommandLine.h"
#include "app/ProgramRun.h"
#include "app/SectionEditorRun.h"
#include "app/SectionFile.h"
#include "app/assets/AssetFiles.h"
#include "app/assets/LevelData.h"
#include "editor/SectionView.h"
#include "platform/core/StopSignal.h"

TEST(SectionEditorStop, SigtermEndsTheEditorAndKeepsItsUnsavedEditsInARecoveryFile) {
    AssetTestFolder folder;
    const std::filesystem::path data = folder.CopyShippedAssets();
    const std::filesystem::path pool = data / "sections" / "easy.txt";
    const std::string before = ReadFileText(pool);
    LevelSetting settings;
    AssetReport report;
    ASSERT_TRUE(LoadLevelSetting(data, settings, report)) << report.ToString();

    // One tap on a cell at frame 10, then no end but the signal.
    const SectionView view(settings.SectionWidth(), settings.SectionHeight());
    const float x = view.CellLeft(5) + view.CellSize() / 2;
    const float y = SectionView::HEIGHT - (view.CellTop(0) + view.CellSize() / 2);
    folder.Write("tap.replay", "screen 540 960\n10 began " + std::to_string(x) + " " + std::to_string(y) +
                                   "\n11 ended " + std::to_string(x) + " " + std::to_string(y) + "\n");
    CommandLine options;
    options.headless = true;
    options.replay = (folder.Path() / "tap.replay").string();
    options.editSection = pool.string();
    options.sectionName = "gap-wall";
    options.assetsDir = data.string();
    options.dataDir = (folder.Path() / "data").string();
    options.frames = 1L << 40;

    stop_signal::Install();
    itimerval timer{};
    // The signal comes long after the tap, counted in the processor time this process has used (the frames
    // after the tap spin until the signal), so a busy machine that slows the start-up cannot make it early.
    timer.it_value.tv_sec = 6;
    ASSERT_EQ(::setitimer(ITIMER_PROF, &timer, nullptr), 0);
    struct sigaction profToTerm {};
    profToTerm.sa_handler = [](int) { std::raise(SIGTERM); };
    sigaction(SIGPROF, &profToTerm, nullptr);
    std::string out;
    ::testing::internal::CaptureStderr();
    const int code = RunSectionEditor(options);
    out = ::testing::internal::GetCapturedStderr();
    signal(SIGPROF, SIG_DFL);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadFileText(pool), before) << "nothing is saved unasked";
    const std::filesystem::path recovery = pool.string() + ".recovery";
    EXPECT_NE(out.find("ended by SIGTERM with unsaved edits of section \"gap-wall\""), std::string::npos) << out;
    EXPECT_NE(out.find(DisplayName(recovery)), std::string::npos) << out;
    SectionFile kept, opened;
    std::string error;
    ASSERT_TRUE(OpenSectionFile(recovery, "gap-wall", settings, kept, error)) << error;
    ASSERT_TRUE(OpenSectionFile(pool, "gap-wall", settings, opened, error)) << error;
    EXPECT_TRUE(kept.problems.Empty()) << kept.problems.ToString();
    EXPECT_NE(kept.grid, opened.grid);
    EXPECT_NE(kept.grid.At(5, 0), opened.grid.At(5, 0));
}
