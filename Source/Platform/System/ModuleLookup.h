#pragma once

namespace Platform::System
{
// Finds the loaded image (executable or shared object) whose code or data holds the
// address. On success, baseAddress is the image's load address and path a new[] text
// with its file's real path (links resolved, so that a plug-in linked into a VST
// folder is found where its data folder lies), or null when the loader knows no file.
// False, with both untouched, when no image holds the address.
// Thread: any.
bool FindImageOfAddress(void const* address, void*& baseAddress, char*& path);

// The real path of the running executable as a new[] text; null when it cannot be read.
// Thread: any.
char* NewExecutablePath();
}
