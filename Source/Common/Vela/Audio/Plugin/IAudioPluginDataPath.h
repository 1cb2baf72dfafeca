#pragma once

namespace Vela::Audio::Plugin
{
// Where the plug-in's files lie: the data folder beside the module (factory skins,
// presets, models, about page, legal texts, manual; read only), the user's folder for the
// product and edition (user presets and skins), and the preferences folder for the module
// (the global settings). Each path belongs to the object and is never null; a path whose
// folder is unknown is "".
// Thread: any. The paths never change after construction.
class IAudioPluginDataPath
{
public:
    virtual char const* GetModelFilePath() const = 0;
    virtual char const* GetSharedModelFilePath() const = 0;
    virtual char const* GetGlobalModelFilePath() const = 0;
    virtual char const* GetManualFilePath() const = 0;
    virtual char const* GetAboutFilePath() const = 0;
    virtual char const* GetFactoryPresetsPath() const = 0;
    virtual char const* GetDefaultSkinFilePath() const = 0;
    virtual char const* GetLegalPath() const = 0;
    virtual char const* GetGlobalSettingsFilePath() const = 0;
    // The maker's settings shipped in the data folder ("global.pref" at its root; read only).
    virtual char const* GetFactorySettingsFilePath() const = 0;
    virtual char const* GetPreferencesPath() const = 0;
    virtual char const* GetUserDataPath() const = 0;
    virtual char const* GetUserPresetsPath() const = 0;
    virtual ~IAudioPluginDataPath() = default;
};
}
