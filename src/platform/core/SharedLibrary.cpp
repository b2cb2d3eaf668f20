/*
 * Wraps dlopen and dlsym: a failed open gives null and a reason, and a lookup in a null library
 * gives null without calling dlsym.
 */
#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

void* OpenSharedLibrary(const char* soname, std::string& error) {
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        error = reason ? std::string(reason) : std::string("cannot load ") + soname;  // the loader's reason names it
    }
    return library;
}

void* FindSymbol(void* library, const char* symbol) { return library ? dlsym(library, symbol) : nullptr; }
