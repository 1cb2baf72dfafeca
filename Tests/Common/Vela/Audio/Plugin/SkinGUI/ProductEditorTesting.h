#pragma once

// One chorus product's engine with the plug-in GUI over the build's data folder (its factory
// skin, manual and Legal folder), in the in-memory window system.
#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Plugins/Filters/CChorus.h"
#include "Plugins/Filters/CStereoChorus.h"
#include "SkinGUIHost.h"
#include "Support/CTemporaryFolder.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/Audio/Plugin/TAudioPluginConfig.h"

#include <memory>
#include <string>

namespace Vela::Audio::Plugin::Testing
{
using Vela::Audio::Plugin::CAudioPluginSkinGUI;

// The product's data folder of the build, for its skin, manual, factory presets and Legal
// folder; every file the engine writes goes to a temporary folder.
class CBuildDataPaths : public Vela::Audio::Plugin::IAudioPluginDataPath
{
public:
    explicit CBuildDataPaths(Vela::Audio::Plugin::IPackageInfo const*)
        : m_Skin(s_DataFolder + "/Skins/default.xml")
        , m_Legal(s_DataFolder + "/Legal")
        , m_Manual(s_DataFolder + "/manual.pdf")
        , m_FactoryPresets(s_DataFolder + "/Presets")
        , m_FactorySettings(s_DataFolder + "/global.pref")
        , m_Settings(s_WritableFolder + "/global.pref")
    {
    }
    char const* GetModelFilePath() const override { return ""; }
    char const* GetSharedModelFilePath() const override { return ""; }
    char const* GetGlobalModelFilePath() const override { return ""; }
    char const* GetManualFilePath() const override { return m_Manual.c_str(); }
    char const* GetAboutFilePath() const override { return ""; }
    char const* GetFactoryPresetsPath() const override { return m_FactoryPresets.c_str(); }
    char const* GetDefaultSkinFilePath() const override { return m_Skin.c_str(); }
    char const* GetLegalPath() const override { return m_Legal.c_str(); }
    char const* GetGlobalSettingsFilePath() const override { return m_Settings.c_str(); }
    char const* GetFactorySettingsFilePath() const override { return m_FactorySettings.c_str(); }
    char const* GetPreferencesPath() const override { return s_WritableFolder.c_str(); }
    char const* GetUserDataPath() const override { return s_WritableFolder.c_str(); }
    char const* GetUserPresetsPath() const override { return s_WritableFolder.c_str(); }

    // Set before the engine's settings are made.
    static inline std::string s_DataFolder;
    static inline std::string s_WritableFolder;

private:
    std::string m_Skin;
    std::string m_Legal;
    std::string m_Manual;
    std::string m_FactoryPresets;
    std::string m_FactorySettings;
    std::string m_Settings;
};

// Both products: their filters, names and data folders.
struct CProduct
{
    char const* name;
    char const* dataFolder;
    bool stereo;
};
CProduct const kProducts[] = {
    {"Harrow's Chorus Test (Stereo)", VELA_CHORUS_STEREO_DATA, true},
    {"Harrow's Chorus Test (Mono)", VELA_CHORUS_MONO_DATA, false},
};

// The plug-in GUI, its skin window and the skin build that a user starts in reach.
class CGUI : public CAudioPluginSkinGUI
{
public:
    using CAudioPluginSkinGUI::GetSkinWindow;
};

// One product's engine with the plug-in GUI, its settings over the build's data folder.
class CProductEditor
{
public:
    explicit CProductEditor(CProduct const& product)
        : m_Product{"Harrow Audio", product.name, "4.1"}
    {
        CBuildDataPaths::s_DataFolder = product.dataFolder;
        CBuildDataPaths::s_WritableFolder = m_Folder.GetPath();
        m_Settings = std::make_unique<CSettings>(nullptr);
        m_GUI = new CGUI();
        Vela::Audio::Plugin::CAudioPluginDescription description;
        if (product.stereo)
            description.filter = new PluginsFilters::CStereoChorus();
        else
            description.filter = new PluginsFilters::CChorus();
        description.productInfo = &m_Product;
        description.gui = m_GUI;
        m_Engine = std::make_unique<Vela::Audio::Plugin::CAudioPluginInternalsBase>(description, *m_Settings);
        Vela::Testing::FillHostParams(m_Inputs, m_Engine->GetInputParamsInfo());
        Vela::Testing::FillHostParams(m_Extras, m_Engine->GetExtraParamsInfo());
        m_Engine->Connect(&m_Inputs, &m_Extras, nullptr, nullptr);
    }
    ~CProductEditor()
    {
        m_GUI->Close();
        Vela::Audio::Plugin::Testing::Pump();
    }

    CGUI& GUI() { return *m_GUI; }
    Vela::Audio::Plugin::CAudioPluginInternalsBase& Engine() { return *m_Engine; }

private:
    using CSettings = Vela::Audio::Plugin::TAudioPluginConfig<CBuildDataPaths>;

    Vela::Testing::CTemporaryFolder m_Folder;
    Vela::Audio::DSP::CFilterProductInfo m_Product;
    std::unique_ptr<CSettings> m_Settings;
    Vela::Testing::CHostParams m_Inputs;
    Vela::Testing::CHostParams m_Extras;
    std::unique_ptr<Vela::Audio::Plugin::CAudioPluginInternalsBase> m_Engine;
    // Owned by the engine.
    CGUI* m_GUI = nullptr;
};
}
