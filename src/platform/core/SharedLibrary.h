// SharedLibrary: a system library opened while the program runs rather than
// at its start, for the engine layers a run may never need (the window and
// its events, the sound device): a headless run then loads none of them.
#pragma once

#include <string>

/// Opens the library `soname` (such as "libSDL2-2.0.so.0") with every symbol
/// bound now. It stays loaded for the rest of the process: drivers it brings
/// keep threads and exit handlers. Null, with `error` naming the library and
/// the loader's reason, when it cannot be opened.
void* OpenSharedLibrary(const char* soname, std::string& error);

/// The address of `symbol` in an opened library, or null.
void* FindSymbol(void* library, const char* symbol);

/// Sets `function` to `symbol` of `library`; false, with `error` saying which
/// symbol is missing from which library, when it is not there.
template <typename Function>
bool FindFunction(void* library, const char* soname, const char* symbol, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(FindSymbol(library, symbol));
    if (!function) error = std::string(soname) + " has no " + symbol + " (too old a version?)";
    return function != nullptr;
}
