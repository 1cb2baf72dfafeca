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
    char const* GetModelFilePath() const override { return m_modelFile.GetString(); }
    char const* GetSharedModelFilePath() const override { return m_sharedModelFile.GetString(); }
    char const* GetGlobalModelFilePath() const override { return m_globalModelFile.GetString(); }
    char const* GetManualFilePath() const override { return m_manualFile.GetString(); }
    char const* GetAboutFilePath() const override { return m_aboutFile.GetString(); }
    char const* GetFactoryPresetsPath() const override { return m_factoryPresetsFolder.GetString(); }
    char const* GetDefaultSkinFilePath() const override { return m_defaultSkinFile.GetString(); }
    char const* GetLegalPath() const override { return m_legalFolder.GetString(); }
    char const* GetGlobalSettingsFilePath() const override { return m_globalSettingsFile.GetString(); }
    char const* GetPreferencesPath() const override { return m_preferencesFolder.GetString(); }
    char const* GetUserDataPath() const override { return m_userFolder.GetString(); }
    char const* GetUserPresetsPath() const override { return m_userPresetsFolder.GetString(); }

protected:
    CAudioPluginFilePathsBase() = default;

    Vela::Core::CCharString m_modelFile;
    Vela::Core::CCharString m_sharedModelFile;
    Vela::Core::CCharString m_globalModelFile;
    Vela::Core::CCharString m_manualFile;
    Vela::Core::CCharString m_aboutFile;
    Vela::Core::CCharString m_defaultSkinFile;
    Vela::Core::CCharString m_factoryPresetsFolder;
    Vela::Core::CCharString m_legalFolder;
    Vela::Core::CCharString m_globalSettingsFile;
    Vela::Core::CCharString m_preferencesFolder;
    Vela::Core::CCharString m_userFolder;
    Vela::Core::CCharString m_userPresetsFolder;
    // The user's own skins; the GUI's skin dialogs find it beside the presets.
    Vela::Core::CCharString m_userSkinsFolder;
};
}
