// BrowserStorage: the copy into the page's storage, done by page.js.
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, ballgame_web_persist, (const char* folder, int maxBytes), {
    var storage = Module['ballgameStorage'];
    if (storage) storage.persist(UTF8ToString(folder), maxBytes);
    else console.warn('browser storage: the page has no storage script; progress is not kept');
});
// clang-format on

void BrowserStorage::Persist(const std::filesystem::path& folder) {
    ballgame_web_persist(folder.c_str(), MAX_FILE_BYTES);
}
