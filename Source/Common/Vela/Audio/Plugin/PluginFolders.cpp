/*
 * Builds the folder paths that belong to the plug-in module and its user. The chain functions
 * fetch a base folder from the system, hand it to MakeFolderChain, which creates the levels one
 * after another, and free it again. The module's own file name serves as the last level or as the
 * stem of the data folder.
 */
#include "Vela/Audio/Plugin/PluginFolders.h"

#include "Vela/Core/CCharString.h"
#include "Vela/System/CFilePath.h"
#include "Vela/System/CModuleInfo.h"
#include "Vela/System/FileSystem.h"
#include "Vela/System/SpecialFolders.h"

namespace Vela::Audio::Plugin
{
namespace
{
// The module's file name without its extension: "chorus-stereo" for chorus-stereo.so.
Vela::Core::CCharString ModuleBaseName()
{
    Vela::System::CModuleInfo const module = Vela::System::CModuleInfo::FromAddress(nullptr);
    Vela::System::CFilePath const path(module.GetPath());
    return Vela::Core::CCharString(path.GetNameWithoutExtension(), true);
}

// Takes over baseFolder, a new[] array, and frees it. That is fine for the result, because
// MakeFolderChain gives path an array of its own and never a pointer into baseFolder.
void MakeChainIn(char* baseFolder, char const* vendor, char const* subFolder, char*& path)
{
    MakeFolderChain(baseFolder, vendor, subFolder, path);
    delete[] baseFolder;
}
}

void GetModuleDataFolderPath(char*& path)
{
    Vela::System::CModuleInfo const module = Vela::System::CModuleInfo::FromAddress(nullptr);
    Vela::System::CFilePath const modulePath(module.GetPath());
    Vela::Core::CCharString folder(modulePath.GetFolder(), true);
    // The name is kept as it is, spaces and all; only the extension goes.
    folder.Append(ModuleBaseName(), false);
    folder.Append(" data", false);
    path = folder.Duplicate();
}

void MakeFolderChain(char const* baseFolder, char const* vendor, char const* subFolder, char*& path)
{
    if (baseFolder == nullptr || baseFolder[0] == '\0')
    {
        // A duplicate rather than a literal, since the caller frees the result with delete[] in
        // this case too.
        path = Vela::Core::CCharString("").Duplicate();
        return;
    }
    Vela::System::CFilePath chain(baseFolder);
    // Parents are created before their children: "/home/u/Documents" with "Acme" and "Presets"
    // makes up to three folders, ending in "/home/u/Documents/Acme/Presets".
    Vela::System::CreateFolder(chain.GetString());
    if (vendor != nullptr && vendor[0] != '\0')
    {
        chain.Append(vendor);
        Vela::System::CreateFolder(chain.GetString());
    }
    chain.Append(subFolder);
    Vela::System::CreateFolder(chain.GetString());
    path = Vela::Core::CCharString(chain.GetString()).Duplicate();
}

void MakeUserDocumentsFolder(char const* vendor, char const* subFolder, char*& path)
{
    char* documents = nullptr;
    Vela::System::GetUserDocumentsFolder(documents);
    MakeChainIn(documents, vendor, subFolder, path);
}

void MakeModuleDocumentsFolder(char const* vendor, char*& path)
{
    char* documents = nullptr;
    Vela::System::GetUserDocumentsFolder(documents);
    // The temporary base name lives until this call returns, long enough for the path to be
    // copied.
    MakeChainIn(documents, vendor, ModuleBaseName(), path);
}

void MakeModulePreferencesFolder(char const* vendor, char*& path)
{
    char* preferences = nullptr;
    Vela::System::GetUserPreferencesFolder(preferences);
    MakeChainIn(preferences, vendor, ModuleBaseName(), path);
}
}
