#pragma once

// The folders of the plug-in module and of its user. Every path comes back in a new[]
// array that the caller frees with delete[]; never null. Folders are created readable and
// writable by their owner only; a folder that cannot be created is skipped silently, and
// later reads of it find nothing.
namespace Vela::Audio::Plugin
{
// Thread: any. The folder of the module holding this code followed by the module's file
// name without its extension and " data" ("/x/chorus-stereo.so" gives
// "/x/chorus-stereo data"). When the module cannot be found, the running executable
// stands in for it.
void GetModuleDataFolderPath(char*& path);

// Thread: any. Creates baseFolder, baseFolder/vendor (skipped when vendor is null or
// empty) and then the sub-folder inside, and returns the last path. An empty or null
// baseFolder (no home folder) creates nothing and gives "", so that nothing lands in the
// process's current folder.
void MakeFolderChain(char const* baseFolder, char const* vendor, char const* subFolder, char*& path);
// Thread: any. MakeFolderChain in the user's Documents folder.
void MakeUserDocumentsFolder(char const* vendor, char const* subFolder, char*& path);
// Thread: any. MakeFolderChain in the user's Documents folder, the sub-folder named after
// the module file without its extension.
void MakeModuleDocumentsFolder(char const* vendor, char*& path);
// Thread: any. MakeFolderChain in the user's preferences folder, the sub-folder named
// after the module file without its extension.
void MakeModulePreferencesFolder(char const* vendor, char*& path);
}
