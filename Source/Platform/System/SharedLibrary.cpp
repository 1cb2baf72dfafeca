/*
 * Thin layer over the dl calls, whose two ways to open differ in how a name without '/' is found.
 */
#include "Platform/System/SharedLibrary.h"

#include <cstring>
#include <dlfcn.h>
#include <string>

namespace Platform::System
{
void* OpenSharedLibrary(char const* path)
{
    if (std::strchr(path, '/') != nullptr)
        return dlopen(path, RTLD_NOW | RTLD_LOCAL);
    // dlopen searches the library folders for a name without '/', so "a.so" is passed as "./a.so".
    std::string const local = std::string("./") + path;
    return dlopen(local.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* OpenSharedLibraryOnSearchPath(char const* name)
{
    // dlopen takes null for the program itself, which no caller means.
    return name != nullptr ? dlopen(name, RTLD_NOW | RTLD_LOCAL) : nullptr;
}

std::string GetSharedLibraryError()
{
    // Called once and copied: a second dlerror would return null, and a later dl call may
    // overwrite the text.
    char const* const reason = dlerror();
    return reason != nullptr ? reason : std::string();
}

void* FindSharedLibrarySymbol(void* library, char const* name)
{
    return dlsym(library, name);
}

void CloseSharedLibrary(void* library)
{
    dlclose(library);
}
}
