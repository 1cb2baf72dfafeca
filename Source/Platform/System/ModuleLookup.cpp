#include "Platform/System/ModuleLookup.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace Platform::System
{
namespace
{
char* NewCopy(char const* text)
{
    std::size_t const length = std::strlen(text);
    char* const copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

// The resolved path as a new[] text, or a copy of the path itself when it cannot be
// resolved (a file deleted since it was loaded still names its image).
char* NewRealPath(char const* path)
{
    char* const resolved = realpath(path, nullptr);
    if (resolved == nullptr)
        return NewCopy(path);
    char* const copy = NewCopy(resolved);
    std::free(resolved);
    return copy;
}
}

bool FindImageOfAddress(void const* address, void*& baseAddress, char*& path)
{
    Dl_info info;
    link_map* image = nullptr;
    if (address == nullptr || dladdr1(address, &info, reinterpret_cast<void**>(&image), RTLD_DL_LINKMAP) == 0)
        return false;
    baseAddress = info.dli_fbase;
    // The loader reports the main executable (the image it keeps without a name) by the
    // name it was started with, which may be relative to a folder left since: only
    // /proc knows its file for sure.
    bool const isExecutable = image == nullptr || image->l_name == nullptr || image->l_name[0] == '\0';
    if (isExecutable || info.dli_fname == nullptr || info.dli_fname[0] == '\0')
        path = NewExecutablePath();
    else
        path = NewRealPath(info.dli_fname);
    return true;
}

char* NewExecutablePath()
{
    char* const resolved = realpath("/proc/self/exe", nullptr);
    if (resolved == nullptr)
        return nullptr;
    char* const copy = NewCopy(resolved);
    std::free(resolved);
    return copy;
}
}
