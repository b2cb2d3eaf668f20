// One file of section grids on the shipped 11 x 12 grid. Checks: a section read without
// problems has every cell inside the grid; problems carry their place; reading is linear.
#include <string_view>

#include "ReaderChecks.h"
#include "app/assets/SectionGrids.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TimeBudget budget(static_cast<double>(size));
    const LevelSetting settings(11, 12, 6, 12);
    AssetReport report;
    const auto sections =
        ReadSectionGrids({reinterpret_cast<const char*>(data), size}, "fuzz.txt", "fuzz", settings, true, report);
    for (const GridSection& g : sections) {
        FUZZ_CHECK(g.section.Name == "fuzz/" + g.localName, "a section named apart from its file");
        if (g.broken) continue;
        for (const auto* cells : {&g.section.NeutralBlocks, &g.section.DeathBlocks})
            for (const Coordinate& c : *cells)
                FUZZ_CHECK(c.X() >= 0 && c.X() < 11 && c.Y() >= 0 && c.Y() < 12, "a cell outside a good section");
    }
    CheckProblemsPlaced(report, "fuzz.txt");
    budget.Check("reading the grids");
    return 0;
}
