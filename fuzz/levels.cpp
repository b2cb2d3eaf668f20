// levels.json with its section grids. The input is levels.json, a line "~~~~", then the grid
// text, written as each of sections/beginner.txt, easy.txt and normal.txt (the shipped names).
// Checks: a refusal names its file; data that loads keeps every rule the game relies on:
// dimensions and lengths within their bounds, every level drawable from a non-empty pool,
// every drawn section inside the grid and crossable without fever.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/assets/LevelData.h"
#include "level/SectionPath.h"
#include "platform/core/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TimeBudget budget(static_cast<double>(size));
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find("\n~~~~\n");
    const std::string_view levels = input.substr(0, cut);
    const std::string_view grids = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 6);
    std::filesystem::remove_all(ScratchFolder() / "sections");
    WriteScratch("levels.json", levels);
    for (const char* stem : {"beginner", "easy", "normal"}) WriteScratch(std::string("sections/") + stem + ".txt", grids);

    LevelData out;
    AssetReport report;
    const bool loaded = LoadLevelData(ScratchFolder(), out, report);
    FUZZ_CHECK(loaded == report.Empty(), "the result and the report disagree");
    for (const AssetProblem& p : report.Problems())
        FUZZ_CHECK(!p.file.empty() && !p.path.empty() && p.path[0] == '/' && !p.problem.empty(), "a message without its place");
    if (!loaded) return 0;

    const LevelSetting& s = out.settings;
    FUZZ_CHECK(s.SectionWidth() >= 1 && s.SectionWidth() <= 32 && s.SectionHeight() >= 1 && s.SectionHeight() <= 64 &&
                   s.EdgesHeight() >= 1 && s.EdgesHeight() <= 64 && s.MaxSectionCount() >= 0 && s.MaxSectionCount() <= 50,
               "dimensions out of bounds");
    Random random;
    random.Seed(static_cast<std::uint64_t>(size));
    out.database.SetRandom(random);
    for (int level : {1, 2, 3, 4, 7, 12, 50, 1000, 2147483647}) {
        const auto& tracks = out.database.BeginnerTracks();
        const int length = level <= static_cast<int>(tracks.size())
                               ? static_cast<int>(tracks[static_cast<std::size_t>(level - 1)].Sections.size())
                               : out.database.LevelLength(level);
        FUZZ_CHECK(length >= 0 && length <= s.MaxSectionCount(), "a level longer than the tracker holds");
        const auto sections = out.database.GetRandomSections(level);
        FUZZ_CHECK(static_cast<int>(sections.size()) == length, "a level drew another number of sections");
        for (const Section* drawn : sections) {
            const Section& section = *drawn;
            for (const auto* cells : {&section.NeutralBlocks, &section.DeathBlocks})
                for (const Coordinate& c : *cells)
                    FUZZ_CHECK(c.X() >= 0 && c.X() < s.SectionWidth() && c.Y() >= 0 && c.Y() < s.SectionHeight(),
                               "a block outside its section");
            FUZZ_CHECK(CanCrossWithoutFever(section, s), "a section no ball can cross got through");
        }
    }
    budget.Check("loading the levels");
    return 0;
}
