/*
 * Keeps each path of a plug-in module as a string and answers the data path interface from those
 * strings. The accessors do no work of their own: they neither build a path nor check that the
 * file or folder exists. A derived constructor assigns the protected members, and nothing here
 * changes them afterwards, which is what lets several threads read without a lock.
 */
#pragma once

#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Core/CCharString.h"

namespace Vela::Audio::Plugin
{
// The stored paths behind IAudioPluginDataPath, all empty until a derived class fills
// them in its constructor.
// Thread: any once the derived constructor has run.
class CAudioPluginFilePathsBase : public IAudioPluginDataPath
{
public:
    // Like the accessors below, this returns a pointer into the member string, so the caller must
    // not delete it, nor use it once this object is gone or the member has been assigned again.
    char const* GetModelFilePath() const override { return m_ModelFile.GetString(); }
    char const* GetSharedModelFilePath() const override { return m_SharedModelFile.GetString(); }
    char const* GetGlobalModelFilePath() const override { return m_GlobalModelFile.GetString(); }
    char const* GetManualFilePath() const override { return m_ManualFile.GetString(); }
    char const* GetAboutFilePath() const override { return m_AboutFile.GetString(); }
    char const* GetFactoryPresetsPath() const override { return m_FactoryPresetsFolder.GetString(); }
    char const* GetDefaultSkinFilePath() const override { return m_DefaultSkinFile.GetString(); }
    char const* GetLegalPath() const override { return m_LegalFolder.GetString(); }
    // An empty answer means that there is no settings file to read or write, not that a default
    // location applies.
    char const* GetGlobalSettingsFilePath() const override { return m_GlobalSettingsFile.GetString(); }
    char const* GetFactorySettingsFilePath() const override { return m_FactorySettingsFile.GetString(); }
    char const* GetPreferencesPath() const override { return m_PreferencesFolder.GetString(); }
    char const* GetUserDataPath() const override { return m_UserFolder.GetString(); }
    char const* GetUserPresetsPath() const override { return m_UserPresetsFolder.GetString(); }

protected:
    // Protected, so that only a derived class can construct the object and fill in the paths.
    CAudioPluginFilePathsBase() = default;

    Vela::Core::CCharString m_ModelFile;
    Vela::Core::CCharString m_SharedModelFile;
    Vela::Core::CCharString m_GlobalModelFile;
    Vela::Core::CCharString m_ManualFile;
    Vela::Core::CCharString m_AboutFile;
    Vela::Core::CCharString m_DefaultSkinFile;
    Vela::Core::CCharString m_FactoryPresetsFolder;
    Vela::Core::CCharString m_LegalFolder;
    Vela::Core::CCharString m_GlobalSettingsFile;
    Vela::Core::CCharString m_FactorySettingsFile;
    Vela::Core::CCharString m_PreferencesFolder;
    Vela::Core::CCharString m_UserFolder;
    Vela::Core::CCharString m_UserPresetsFolder;
    // The user's own skins; the GUI's skin dialogs find it beside the presets.
    Vela::Core::CCharString m_UserSkinsFolder;
};
}
