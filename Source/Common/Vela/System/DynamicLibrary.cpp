/*
 * Passes library loading, symbol lookup and release on to the platform, answering null arguments
 * and an empty path itself.
 */
#include "Vela/System/DynamicLibrary.h"

#include "Platform/System/SharedLibrary.h"

namespace Vela::System
{
DynamicLibraryRef LoadDynamicLibrary(char const* path)
{
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    // The result is the platform's own handle under another pointer type, so it must not be
    // dereferenced.
    return static_cast<DynamicLibraryRef>(Platform::System::OpenSharedLibrary(path));
}

void* GetDynamicLibraryFunction(DynamicLibraryRef library, char const* name)
{
    if (library == nullptr || name == nullptr)
        return nullptr;
    return Platform::System::FindSharedLibrarySymbol(library, name);
}

void ReleaseDynamicLibrary(DynamicLibraryRef library)
{
    if (library != nullptr)
        Platform::System::CloseSharedLibrary(library);
}
}
