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
    std::string const local = std::string("./") + path;
    return dlopen(local.c_str(), RTLD_NOW | RTLD_LOCAL);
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
