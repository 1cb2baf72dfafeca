#pragma once

namespace Vela::System
{
// A loaded library, as LoadDynamicLibrary hands it out; its loader's own handle.
struct DynamicLibraryData;
using DynamicLibraryRef = DynamicLibraryData*;

// Loads the library (a hosted plug-in: on Linux one shared object) at the file-system
// path, UTF-8; null for a null or empty path and whenever it cannot be loaded. The
// caller owns the result and gives it back with ReleaseDynamicLibrary.
// Thread: any.
DynamicLibraryRef LoadDynamicLibrary(char const* path);
// The address of the function exported under the name; null when either argument is
// null or nothing of that name is exported.
// Thread: any.
void* GetDynamicLibraryFunction(DynamicLibraryRef library, char const* name);
// Gives the library back; the last holder unloads it. Null is ignored.
// Thread: any.
void ReleaseDynamicLibrary(DynamicLibraryRef library);
}
