#pragma once

namespace Platform::System
{
// Loads the shared object at the file-system path with every symbol bound at once
// and kept private to it; null when it cannot be loaded. A path without '/' means
// the file in the current folder, never a search of the system's library folders.
// Thread: any.
void* OpenSharedLibrary(char const* path);
// The address of the exported symbol; null when the library does not export it.
// Thread: any.
void* FindSharedLibrarySymbol(void* library, char const* name);
// Gives back one reference from OpenSharedLibrary; the last one unloads the library.
// Thread: any.
void CloseSharedLibrary(void* library);
}
