/*
 * Works out where a plug-in module keeps its data, preferences and user content, and stores the
 * results in the base class's strings. The constructor asks the folder helpers for the roots,
 * builds the file paths beneath them with Join, then picks the user folder from the package
 * information. SetUserFolder finishes that branch by creating the folders on disk. The helpers
 * hand out raw character arrays, so each one is either deleted here or passed on to an owner.
 */
#include "Vela/Audio/Plugin/CAudioPluginDllFilePaths.h"

#include "Vela/Audio/Plugin/IPackageInfo.h"
#include "Vela/Audio/Plugin/PluginFolders.h"
#include "Vela/System/CFilePath.h"
#include "Vela/System/FileSystem.h"

namespace Vela::Audio::Plugin
{
namespace
{
char const kDefaultVendor[] = "Harrow Audio";

// folder followed by one "/" and each component in turn.
Vela::Core::CCharString Join(char const* folder, char const* first, char const* second = nullptr)
{
    // Join("/data", "Model", "shared.model") gives "/data/Model/shared.model"; second stays null
    // for a path of one component, such as the manual's.
    Vela::System::CFilePath path(folder);
    path.Append(first);
    path.Append(second);
    return Vela::Core::CCharString(path.GetString());
}
}

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths(IPackageInfo const* packageInfo)
{
    char* dataFolder = nullptr;
    GetModuleDataFolderPath(dataFolder);
    char const* const vendor = packageInfo != nullptr ? packageInfo->GetVendor() : kDefaultVendor;

    char* preferencesFolder = nullptr;
    MakeModulePreferencesFolder(vendor, preferencesFolder);

    m_ModelFile = Join(dataFolder, "Model", "model.model");
    m_SharedModelFile = Join(dataFolder, "Model", "shared.model");
    m_GlobalModelFile = Join(dataFolder, "Model", "global.model");
    m_ManualFile = Join(dataFolder, "manual.pdf");
    m_AboutFile = Join(dataFolder, "About", "about.xml");
    m_LegalFolder = Join(dataFolder, "Legal");
    m_FactorySettingsFile = Join(dataFolder, "global.pref");
    m_DefaultSkinFile = Join(dataFolder, "Skins", "default.xml");
    m_FactoryPresetsFolder = Join(dataFolder, "Presets");
    // The paths built above hold their own text, so the buffer can go once the last of them is
    // joined.
    delete[] dataFolder;

    if (packageInfo == nullptr)
    {
        char* userFolder = nullptr;
        MakeModuleDocumentsFolder(vendor, userFolder);
        SetUserFolder(userFolder);
    }
    else if (packageInfo->GetFamilyTitle()[0] != '\0')
    {
        char* familyFolder = nullptr;
        MakeUserDocumentsFolder(vendor, packageInfo->GetFamilyTitle(), familyFolder);
        // Without a Documents folder the chain is empty, and the edition alone would name
        // a folder relative to wherever the host happens to run.
        if (familyFolder[0] != '\0')
        {
            // familyFolder is not deleted on this branch: its buffer goes into the path object,
            // and Detach yields the buffer that SetUserFolder takes over. An empty edition appends
            // null, which leaves the family folder itself as the user folder.
            Vela::System::CFilePath edition(nullptr);
            edition.SetPath(familyFolder);
            edition.Append(packageInfo->GetEdition()[0] != '\0' ? packageInfo->GetEdition() : nullptr);
            SetUserFolder(edition.Detach());
        }
        else
        {
            delete[] familyFolder;
        }
    }

    // An unknown preferences root leaves the settings file empty: nothing is read or written.
    if (preferencesFolder[0] != '\0')
        m_GlobalSettingsFile = Join(preferencesFolder, "global.pref");
    // Attached only after the test and the join above have read the buffer; from here the member
    // owns it.
    m_PreferencesFolder.Attach(preferencesFolder);
}

// Takes over userFolder in every case: the member keeps a non-empty path, anything else is deleted
// and the three user paths stay empty. The parent folder is created before "Skins" and "Presets",
// which lie inside it.
void CAudioPluginDllFilePaths::SetUserFolder(char* userFolder)
{
    if (userFolder != nullptr && userFolder[0] != '\0')
    {
        m_UserFolder.Attach(userFolder);
        Vela::System::CreateFolder(m_UserFolder);
        m_UserSkinsFolder = Join(m_UserFolder, "Skins");
        Vela::System::CreateFolder(m_UserSkinsFolder);
        m_UserPresetsFolder = Join(m_UserFolder, "Presets");
        Vela::System::CreateFolder(m_UserPresetsFolder);
        return;
    }
    delete[] userFolder;
}
}
