#pragma once

#include <string>

namespace Platform::System
{
// Loads the shared object at the file-system path with every symbol bound at once
// and kept private to it; null when it cannot be loaded. A path without '/' means
// the file in the current folder, never a search of the system's library folders.
// Thread: any.
void* OpenSharedLibrary(char const* path);
// As OpenSharedLibrary, except that a name without '/' is looked for where the system
// loader looks (LD_LIBRARY_PATH, its cache, the system's library folders), as a
// command-line tool given a library's name is expected to.
// Thread: any.
void* OpenSharedLibraryOnSearchPath(char const* name);
// The loader's account of this thread's last failed open or lookup; empty when it has
// none to give. Reading it clears it.
// Thread: any; each thread has its own.
std::string GetSharedLibraryError();
// The address of the exported symbol; null when the library does not export it.
// Thread: any.
void* FindSharedLibrarySymbol(void* library, char const* name);
// Gives back one reference from either open; the last one unloads the library.
// Thread: any.
void CloseSharedLibrary(void* library);
}
