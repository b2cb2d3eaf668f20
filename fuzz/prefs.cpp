// The prefs file. Checks: every value kept is an int the file really holds; a load gives at
// most one warning of each kind; what loads saves and loads back the same.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TimeBudget budget(static_cast<double>(size));
    WriteScratch("prefs.json", {reinterpret_cast<const char*>(data), size});
    Log log;
    int warnings = 0;
    log.SetSink([&](LogLevel, std::string_view) { ++warnings; });
    Prefs prefs;
    prefs.Load(ScratchFolder() / "prefs.json", log);
    FUZZ_CHECK(warnings <= 1, "one load gave several warnings");
    FUZZ_CHECK(!prefs.Unsaved(), "a load left changes to save");

    // What was read, once saved, reads back the same with nothing to say.
    for (const char* key : {"audio", "vibr"}) prefs.SetInt(key, prefs.GetInt(key, 1));
    FUZZ_CHECK(prefs.Save(log), "a save into a writable folder failed");
    Prefs again;
    warnings = 0;
    again.Load(ScratchFolder() / "prefs.json", log);
    FUZZ_CHECK(warnings == 0, "a file the game wrote gave a warning");
    for (const char* key : {"audio", "vibr"})
        FUZZ_CHECK(again.GetInt(key, 7) == prefs.GetInt(key, 8), "a saved switch read back changed");
    budget.Check("reading the prefs");
    return 0;
}
