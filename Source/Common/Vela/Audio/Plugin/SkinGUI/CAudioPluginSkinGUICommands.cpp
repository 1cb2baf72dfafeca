// The main menu: built afresh at each opening from the editor's standing actions and its own.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/SkinGUI/CMainMenuItems.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/DataModel/Objects/TActionWrapper.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/CMenu.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"
#include "Vela/System/FileSystem.h"

#include <memory>
#include <utility>

namespace Vela::Audio::Plugin
{
// The main menu's own actions live with it, as long as it is open: the skin choice's and the
// settings' commands, "Get More Skins", and undo and redo under the current history actions'
// names.
// Thread: GUI.
class CAudioPluginSkinGUI::CMainMenu
{
public:
    explicit CMainMenu(CAudioPluginSkinGUI& gui)
        : m_GUI(gui)
        , m_MoreSkins(&gui, &CAudioPluginSkinGUI::OpenSkinsWebPage)
        , m_SetPresetSkin(&gui.m_SkinLoader, &CSkinLoader::OnSetPresetSkin)
        , m_UseGlobalSkin(&gui.m_SkinLoader, &CSkinLoader::OnUseGlobalSkin)
        , m_PresetSettings(&gui.m_SettingsCommands, &CSettingsCommands::OnCurrentPresetSettings)
        , m_GlobalSettings(&gui.m_SettingsCommands, &CSettingsCommands::OnGlobalSettings)
        , m_Undo(this, &CMainMenu::Undo, &CMainMenu::CanUndo)
        , m_Redo(this, &CMainMenu::Redo, &CMainMenu::CanRedo)
    {
        m_MoreSkins.GetWritableInfo().SetName("Get More Skins");
        m_SetPresetSkin.GetWritableInfo().SetName("Set Preset Skin...");
        m_UseGlobalSkin.GetWritableInfo().SetName("Use Global Skin");
        m_PresetSettings.GetWritableInfo().SetName("Preset Settings...");
        m_GlobalSettings.GetWritableInfo().SetName("Global Settings...");
    }

    // The menu of the editor's state, where menus open (GUI::GetMenuScreenPosition); it lives
    // until it closes. Nothing while a menu of the editor is open. Takes the editor lock while it builds the menu.
    static void Open(CAudioPluginSkinGUI& gui)
    {
        if (gui.m_Windows.IsMenuOpen())
            return;
        auto const owner = std::make_shared<CMainMenu>(gui);
        owner->Fill();
        // The chosen command runs as the menu closes and checks the editor itself.
        gui.m_Windows.ShowMenu(std::shared_ptr<GUI::CPopupMenu>(owner, &owner->m_Menu), &gui.m_SkinWindow,
                               GUI::GetMenuScreenPosition());
    }

private:
    // Takes the editor lock.
    void Fill();
    // The current undo and redo actions, which a new connection may delete while the menu is
    // open. Take the editor lock.
    void Undo() { Run(m_GUI.m_Actions.GetUndo()); }
    void Redo() { Run(m_GUI.m_Actions.GetRedo()); }
    bool CanUndo() const { return CanRun(m_GUI.m_Actions.GetUndo()); }
    bool CanRedo() const { return CanRun(m_GUI.m_Actions.GetRedo()); }
    void Run(std::unique_ptr<CHistoryAction> const& action)
    {
        Core::CAutoLock const lock(&m_GUI.m_EditorLock);
        if (action != nullptr)
            action->Execute();
    }
    bool CanRun(std::unique_ptr<CHistoryAction> const& action) const
    {
        Core::CAutoLock const lock(&m_GUI.m_EditorLock);
        return action != nullptr && action->IsEnabled();
    }

    CAudioPluginSkinGUI& m_GUI;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_MoreSkins;
    DataModel::Objects::TActionWrapper<CSkinLoader> m_SetPresetSkin;
    DataModel::Objects::TActionWrapper<CSkinLoader> m_UseGlobalSkin;
    DataModel::Objects::TActionWrapper<CSettingsCommands> m_PresetSettings;
    DataModel::Objects::TActionWrapper<CSettingsCommands> m_GlobalSettings;
    DataModel::Objects::TActionWrapper<CMainMenu> m_Undo;
    DataModel::Objects::TActionWrapper<CMainMenu> m_Redo;
    // Declared after the actions: it lets go of them first.
    GUI::CPopupMenu m_Menu;
};

void CAudioPluginSkinGUI::CMainMenu::Fill()
{
    CAudioPluginSkinGUI& gui = m_GUI;
    Core::CAutoLock const lock(&gui.m_EditorLock);
    m_UseGlobalSkin.SetEnabled(!gui.m_SkinFiles.IsGlobalUsed());
    IAudioPluginDataPath const* const paths = gui.m_Connections.GetDataPath();
    CEditorActions& actions = gui.m_Actions;
    CMainMenuItems items;
    if (gui.m_Connections.GetPresetsManager() != nullptr)
    {
        items.m_PresetsMenu = std::make_unique<GUI::CMenu>("Presets");
        gui.m_PresetCommands.FillPresetsMenu(*items.m_PresetsMenu);
    }
    items.m_SetPresetSkin = &m_SetPresetSkin;
    items.m_UseGlobalSkin = &m_UseGlobalSkin;
    items.m_PresetSettings = &m_PresetSettings;
    items.m_GlobalSettings = &m_GlobalSettings;
    // Without the maker's web site there is no page to offer.
    if (gui.m_Openings.GetWebSite().GetLength() > 0)
    {
        items.m_CheckForUpdates = &actions.Get(CEditorActions::EAction::CheckForUpdates);
        items.m_GetMoreSkins = &m_MoreSkins;
    }
    items.m_About = &actions.Get(CEditorActions::EAction::About);
    items.m_GlobalSkinUsed = gui.m_SkinFiles.IsGlobalUsed();
    if (CHistoryAction const* const undo = actions.GetUndo().get())
    {
        m_Undo.GetWritableInfo().SetName(undo->GetInfo().GetName());
        items.m_Undo = &m_Undo;
    }
    if (CHistoryAction const* const redo = actions.GetRedo().get())
    {
        m_Redo.GetWritableInfo().SetName(redo->GetInfo().GetName());
        items.m_Redo = &m_Redo;
    }
    if (paths != nullptr && System::FileExists(paths->GetManualFilePath()))
        items.m_UserManual = &actions.Get(CEditorActions::EAction::UserManual);
    if (paths != nullptr && System::IsFolder(paths->GetLegalPath()))
        items.m_LegalInformation = &actions.Get(CEditorActions::EAction::LegalInformation);
    items.Fill(m_Menu);
}

void CAudioPluginSkinGUI::OpenMenu()
{
    CMainMenu::Open(*this);
}
}
