#pragma once

#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/CMIDIController.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/IAudioPluginModel.h"
#include "Vela/Audio/Plugin/IPresetsManager.h"
#include "Vela/Audio/Plugin/PresetFolderScan.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Serialization/IHistoryManager.h"
#include "Vela/System/CMTEventProvider.h"

#include <atomic>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vela::Audio::Plugin::Testing
{
// Counts how many subscriptions an object left on it: adds minus removals.
class CSubscriptionCounter : public Core::CEventProvider
{
public:
    void AddCommand(Core::ICommand* command) override
    {
        ++m_Subscriptions;
        CEventProvider::AddCommand(command);
    }
    void RemoveCommand(Core::ICommand* command) override
    {
        --m_Subscriptions;
        CEventProvider::RemoveCommand(command);
    }
    int GetSubscriptions() const { return m_Subscriptions; }

private:
    int m_Subscriptions = 0;
};

// An undo history that counts what the GUI asks of it.
class CFakeHistory : public Serialization::IHistoryManager
{
public:
    bool CanRedo() const override { return false; }
    bool CanUndo() const override { return canUndo; }
    void Redo() override { ++redoes; }
    void Undo() override { ++undoes; }
    void SaveState() override { ++saves; }
    void UpdateCurrentState() override { ++updates; }
    void Clear() override
    {
        ++clears;
        clearedOn = std::this_thread::get_id();
    }
    Core::IEventProvider& GetRedoStateEvents() override { return redoEvents; }
    Core::IEventProvider& GetUndoStateEvents() override { return undoEvents; }
    Core::IEventProvider& GetHistoryChangedEvents() override { return changedEvents; }

    // Whether the history holds a step to undo.
    bool canUndo = true;
    int undoes = 0;
    int redoes = 0;
    int saves = 0;
    int updates = 0;
    int clears = 0;
    std::thread::id clearedOn;
    CSubscriptionCounter undoEvents;
    CSubscriptionCounter redoEvents;
    Core::CEventProvider changedEvents;
};

// No presets at all.
class CNoPresets : public Containers::IVector<IPreset>
{
public:
    int GetCount() const override { return 0; }
    IPreset const& GetAt(int) const override { return m_None; }
    IPreset& GetAt(int) override { return m_None; }

private:
    class CNone : public IPreset
    {
    public:
        char const* GetName() const override { return ""; }
        CPresetResult Apply() override { return {}; }
    };
    CNone m_None;
};

// A presets manager whose current preset a test renames from any thread; it counts how often
// the GUI reads the name.
class CFakePresets : public IPresetsManager
{
public:
    Containers::IVector<IPreset>& GetFactoryPresets() override { return m_Presets; }
    Containers::IFolder<int> const& GetFactoryPresetsFolder() const override { return m_Folder; }
    Containers::IVector<IPreset>& GetUserPresets() override { return m_Presets; }
    Containers::IFolder<int> const& GetUserPresetsFolder() const override { return m_Folder; }
    void RefreshPresets() override {}
    char* GetCurrentPresetName() const override
    {
        ++nameReads;
        std::lock_guard<std::mutex> const lock(m_Mutex);
        return Core::CCharString(m_Name.c_str()).Duplicate();
    }
    CPresetResult SelectPreviousPreset() override { return {true, {}}; }
    CPresetResult SelectNextPreset() override { return {true, {}}; }
    Core::IEventProvider& GetPresetChangedEvents() override { return changedEvents; }
    CPresetResult SavePresetToFile(char const*) override { return {}; }
    CPresetResult LoadPresetFromFile(char const*) override { return {}; }
    bool LoadDefaultSettings() override { return true; }
    // The file commands end never.
    void SavePresetToFile(char const*, System::IThreadInvoker&, CFileDone) override {}
    void SaveAsDefaultPreset(System::IThreadInvoker&, CFileDone) override {}
    void ResetDefaultPreset(System::IThreadInvoker&, CFileDone) override {}
    void CatchUpFileCommands() override {}

    // Thread: any, as the engine changes its preset.
    void Select(std::string const& name)
    {
        {
            std::lock_guard<std::mutex> const lock(m_Mutex);
            m_Name = name;
        }
        changedEvents.Notify();
    }

    mutable std::atomic<int> nameReads{0};
    System::CMTEventProvider changedEvents;

private:
    mutable std::mutex m_Mutex;
    std::string m_Name = "Init";
    CNoPresets m_Presets;
    CPresetsFolder m_Folder;
};

// The plug-in model's two change events, without models.
class CFakePluginModel : public IAudioPluginModel
{
public:
    bool IsEnabled() const override { return true; }
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }
    void SetEnabled(bool) override {}
    AppEngine::ISkinModel const* GetModel() const override { return nullptr; }
    AppEngine::ISkinModel* GetModel() override { return nullptr; }
    AppEngine::ISkinModel const* GetSharedModel() const override { return nullptr; }
    AppEngine::ISkinModel* GetSharedModel() override { return nullptr; }
    AppEngine::ISkinModel const* GetGlobalModel() const override { return globalModel; }
    AppEngine::ISkinModel* GetGlobalModel() override { return globalModel; }
    Core::IEventProvider& GetObjectsChangedEventProvider() override { return objectsChanged; }
    Core::IEventProvider& GetParamsChangedEventProvider() override { return paramsChanged; }

    CSubscriptionCounter objectsChanged;
    CSubscriptionCounter paramsChanged;
    // The preferences' model; none unless a test gives one.
    AppEngine::ISkinModel* globalModel = nullptr;

private:
    Core::CEventProvider m_EnableChanged;
};

// A data folder in a temporary folder: its skins, manual, legal folder, about skin and the
// maker's settings ("factory.pref"), with the user's global settings file beside them.
class CFolderDataPaths : public IAudioPluginDataPath
{
public:
    explicit CFolderDataPaths(Vela::Testing::CTemporaryFolder const& folder)
        : m_Manual(folder / "manual.pdf")
        , m_DefaultSkin(folder / "Skins/default.xml")
        , m_Legal(folder / "Legal")
        , m_GlobalSettings(folder / "global.pref")
        , m_FactorySettings(folder / "factory.pref")
        , m_About(folder / "About/about.xml")
    {
        std::filesystem::create_directory(folder / "Skins");
    }
    char const* GetModelFilePath() const override { return ""; }
    char const* GetSharedModelFilePath() const override { return ""; }
    char const* GetGlobalModelFilePath() const override { return ""; }
    char const* GetManualFilePath() const override { return m_Manual.c_str(); }
    char const* GetAboutFilePath() const override { return m_About.c_str(); }
    char const* GetFactoryPresetsPath() const override { return ""; }
    char const* GetDefaultSkinFilePath() const override { return m_DefaultSkin.c_str(); }
    char const* GetLegalPath() const override { return m_Legal.c_str(); }
    char const* GetGlobalSettingsFilePath() const override { return m_GlobalSettings.c_str(); }
    char const* GetFactorySettingsFilePath() const override { return m_FactorySettings.c_str(); }
    char const* GetPreferencesPath() const override { return ""; }
    char const* GetUserDataPath() const override { return ""; }
    char const* GetUserPresetsPath() const override { return ""; }

private:
    std::string m_Manual;
    std::string m_DefaultSkin;
    std::string m_Legal;
    std::string m_GlobalSettings;
    std::string m_FactorySettings;
    std::string m_About;
};

// Skins that load ("<SKIN/>", 20 x 20) and that fail in the pre-parse with an error.
inline std::string const kGoodSkin = "<SKIN/>";
inline std::string const kBrokenSkin = "<SKIN>";

// The engine's objects that the GUI reaches, as fakes, and a data folder whose factory default
// skin loads, with a skin that loads ("good.xml") and one whose parse error shows a box
// ("broken.xml"). The global skin is the good one.
struct CFakeEngine
{
    CFakeEngine()
    {
        Vela::Testing::WriteFileText(goodSkin, kGoodSkin);
        Vela::Testing::WriteFileText(brokenSkin, kBrokenSkin);
        Vela::Testing::WriteFileText(defaultSkin, kGoodSkin);
        settings.SetSkinFile(goodSkin.c_str());
        connections.productInfo = &product;
        connections.pluginModel = &model;
        connections.historyManager = &history;
        connections.midiController = &midi;
        connections.defaultSettings = &settings;
        connections.presetsManager = &presets;
        connections.dataPath = &paths;
    }

    // The global skin file as the global settings hold it.
    std::string GetGlobalSkin() const
    {
        char* path = nullptr;
        settings.GetSkinFile(path);
        return Core::CCharString(path, true).GetString();
    }

    // The maker's settings name the web site, and the settings read them again.
    void SetWebSite(std::string const& address)
    {
        Vela::Testing::WriteFileText(folder / "factory.pref", "<GlobalSettings webSite=\"" + address + "\"/>");
        settings.LoadGlobalSettings();
    }

    Vela::Testing::CTemporaryFolder folder;
    std::string const goodSkin = folder / "good.xml";
    std::string const brokenSkin = folder / "broken.xml";
    DSP::CFilterProductInfo product{"Maker", "Chorus", "4.1"};
    CFakePluginModel model;
    CFakeHistory history;
    CMIDIController midi{2, 1};
    CFolderDataPaths paths{folder};
    std::string const defaultSkin = paths.GetDefaultSkinFilePath();
    CAudioPluginDefaultSettings settings{paths};
    CFakePresets presets;
    CGUIConnections connections;
};

// Answers the skin file dialog in place of the user: each answer a path, "" for a cancel; a
// dialog that finds no answer left is cancelled. Remembers what each dialog showed and how
// many message boxes had begun before it.
class CScriptedFileChooser
{
public:
    struct CAsked
    {
        std::string title;
        std::string fileType;
        std::string pattern;
        std::string presetFile;
        std::string folder;
    };

    void InstallIn(CAudioPluginSkinGUI& gui, Platform::Cocoa::CMemoryWindowSystem const* boxes = nullptr)
    {
        gui.GetSkinLoader().SetFileChooser(
            [this, boxes](CAudioPluginSkinGUI::CFileChoice const& choice, CAudioPluginSkinGUI::CFileChosen chosen)
            {
                asked.push_back(
                    {choice.m_Title, choice.m_FileType, choice.m_Pattern, choice.m_PresetFile, choice.m_Folder});
                boxesBefore.push_back(boxes != nullptr ? boxes->GetAlerts().size() : 0);
                std::string answer;
                if (!answers.empty())
                {
                    answer = answers.front();
                    answers.pop_front();
                }
                chosen(answer.c_str());
            });
    }

    std::deque<std::string> answers;
    std::vector<CAsked> asked;
    std::vector<std::size_t> boxesBefore;
};
}

namespace Vela::Audio::Plugin::Testing
{
// The GUI with its protected parts in a test's reach.
class CTestSkinGUI : public CAudioPluginSkinGUI
{
public:
    using CAudioPluginSkinGUI::GetIsolationView;
    using CAudioPluginSkinGUI::GetPresetCommands;
    using CAudioPluginSkinGUI::GetSettingsCommands;
    using CAudioPluginSkinGUI::GetSkinBuilder;
    using CAudioPluginSkinGUI::GetSkinWindow;
    using CAudioPluginSkinGUI::OpenMenu;
    using CAudioPluginSkinGUI::OpenPresetsMenu;
    using CAudioPluginSkinGUI::SetDataFolder;

    AppEngine::ISkinModel& GetSkinModel() { return GetSkinWindow().GetSkinData().GetModel(); }

    // The editor's actions under the names the tests knew them by.
    DataModel::Objects::IConstAction& m_AboutAction = GetActions().Get(CEditorActions::EAction::About);
    DataModel::Objects::IConstAction& m_CheckForUpdatesAction =
        GetActions().Get(CEditorActions::EAction::CheckForUpdates);
    DataModel::Objects::IConstAction& m_CopyPresetAction = GetActions().Get(CEditorActions::EAction::CopyPreset);
    DataModel::Objects::IConstAction& m_LegalInformationAction =
        GetActions().Get(CEditorActions::EAction::LegalInformation);
    DataModel::Objects::IConstAction& m_LoadPresetAction = GetActions().Get(CEditorActions::EAction::LoadPreset);
    DataModel::Objects::IConstAction& m_NextPresetAction = GetActions().Get(CEditorActions::EAction::NextPreset);
    DataModel::Objects::IConstAction& m_OpenMenuAction = GetActions().Get(CEditorActions::EAction::OpenMenu);
    DataModel::Objects::IConstAction& m_PastePresetAction = GetActions().Get(CEditorActions::EAction::PastePreset);
    DataModel::Objects::IConstAction& m_PresetsAction = GetActions().Get(CEditorActions::EAction::Presets);
    DataModel::Objects::IConstAction& m_PreviousPresetAction =
        GetActions().Get(CEditorActions::EAction::PreviousPreset);
    DataModel::Objects::IConstAction& m_ResetDefaultAction = GetActions().Get(CEditorActions::EAction::ResetDefault);
    DataModel::Objects::IConstAction& m_ResetPresetMIDISettingsAction =
        GetActions().Get(CEditorActions::EAction::ResetPresetMIDISettings);
    DataModel::Objects::IConstAction& m_SaveAsDefaultAction = GetActions().Get(CEditorActions::EAction::SaveAsDefault);
    DataModel::Objects::IConstAction& m_SavePresetAsAction = GetActions().Get(CEditorActions::EAction::SavePresetAs);
    DataModel::Objects::IConstAction& m_UserManualAction = GetActions().Get(CEditorActions::EAction::UserManual);
    std::unique_ptr<CHistoryAction> const& m_UndoAction = GetActions().GetUndo();
    std::unique_ptr<CHistoryAction> const& m_RedoAction = GetActions().GetRedo();

    // The skin build's hooks, in the order they ran, each with whether the skin model then
    // held "current_preset.name".
    std::vector<std::string> hooks;

protected:
    void OnSkinPreParsed(AppEngine::ISkinModelExposure&) override { Record("pre-parsed"); }
    void OnSkinModelReady(AppEngine::ISkinModelExposure&, AppEngine::ISkinModel&) override { Record("model ready"); }
    void OnSkinBuilt() override { Record("built"); }

private:
    void Record(std::string const& hook)
    {
        bool const named = GetSkinModel().GetAllObjects().Find("current_preset.name") != nullptr;
        hooks.push_back(hook + (named ? " (named)" : ""));
    }
};
}
