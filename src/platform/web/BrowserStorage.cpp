// BrowserStorage: the copy into the page's storage, done by page.js.
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, ballgame_web_persist, (const char* folder, int maxBytes), {
    var storage = Module['ballgameStorage'];
    if (storage) storage.persist(UTF8ToString(folder), maxBytes);
    else console.warn('browser storage: the page has no storage script; progress is not kept');
});
// UTF8ToString copies the path into a JavaScript string, so the pointer need only be valid during
// this call.
EM_JS(void, ballgame_web_persist_file, (const char* file, int maxBytes), {
    var storage = Module['ballgameStorage'];
    if (storage) storage.persistFile(UTF8ToString(file), maxBytes);
    else console.warn('browser storage: the page has no storage script; progress is not kept');
});
// A page without the storage script counts as refusing. The numbers must match the cases in
// Problem; an answer other than the two named becomes 0, no problem.
EM_JS(int, ballgame_web_storage_problem, (), {
    var storage = Module['ballgameStorage'];
    var problem = storage ? storage.problem() : 'refused';
    return problem === 'refused' ? 1 : problem === 'full' ? 2 : 0;
});
// clang-format on

void BrowserStorage::Persist(const std::filesystem::path& folder) {
    // The size limit goes along with each call, so it is set in one place, the header.
    ballgame_web_persist(folder.c_str(), MAX_FILE_BYTES);
}

void BrowserStorage::PersistFile(const std::filesystem::path& file) {
    ballgame_web_persist_file(file.c_str(), MAX_FILE_BYTES);
}

// Asks the page anew on each call. The views point at string literals, so callers may keep them.
std::string_view BrowserStorage::Problem() {
    switch (ballgame_web_storage_problem()) {
        case 1: return "the browser refuses its storage to this page";
        case 2: return "the browser's storage for this page is full";
        default: return {};
    }
}
