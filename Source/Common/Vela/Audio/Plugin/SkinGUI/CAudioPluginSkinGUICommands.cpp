// The plug-in GUI's commands: the main menu and the operations behind its items and the skin's
// actions.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/SkinGUI/CMainMenuItems.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/GUI/MacOSX/CMenu.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"
#include "Vela/System/FileSystem.h"

#include <memory>
#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
using Self = CAudioPluginSkinGUI;
}

// The main menu's own actions live with it, as long as it is open.
class CAudioPluginSkinGUI::CMainMenu
{
public:
    explicit CMainMenu(CAudioPluginSkinGUI& gui)
        : m_MoreSkins(&gui, &Self::OpenSkinsWebPage)
        , m_SetPresetSkin(&gui, &Self::OnSetPresetSkin)
        , m_UseGlobalSkin(&gui, &Self::OnUseGlobalSkin)
        , m_PresetSettings(&gui, &Self::OnCurrentPresetSettings)
        , m_GlobalSettings(&gui, &Self::OnGlobalSettings)
        , m_Undo(&gui, &Self::UndoFromMenu, &Self::CanUndoFromMenu)
        , m_Redo(&gui, &Self::RedoFromMenu, &Self::CanRedoFromMenu)
    {
        m_MoreSkins.GetWritableInfo().SetName("Get More Skins");
        m_SetPresetSkin.GetWritableInfo().SetName("Set Preset Skin...");
        m_UseGlobalSkin.GetWritableInfo().SetName("Use Global Skin");
        m_PresetSettings.GetWritableInfo().SetName("Preset Settings...");
        m_GlobalSettings.GetWritableInfo().SetName("Global Settings...");
    }

    CImmediateAction m_MoreSkins;
    CImmediateAction m_SetPresetSkin;
    CImmediateAction m_UseGlobalSkin;
    CImmediateAction m_PresetSettings;
    CImmediateAction m_GlobalSettings;
    CImmediateAction m_Undo;
    CImmediateAction m_Redo;
    // Declared after the actions: it lets go of them first.
    GUI::CPopupMenu m_Menu;
};

void CAudioPluginSkinGUI::OpenMenu()
{
    if (m_Windows.IsMenuOpen())
        return;
    auto const owner = std::make_shared<CMainMenu>(*this);
    CMainMenu& main = *owner;
    {
        Core::CAutoLock const lock(&m_GUILock);
        main.m_UseGlobalSkin.SetEnabled(!m_SkinFiles.IsGlobalUsed());
        IAudioPluginDataPath const* const paths = m_Connections.GetDataPath();
        CMainMenuItems items;
        if (m_Connections.GetPresetsManager() != nullptr)
        {
            items.m_PresetsMenu = std::make_unique<GUI::CMenu>("Presets");
            FillPresetsMenu(*items.m_PresetsMenu);
        }
        items.m_SetPresetSkin = &main.m_SetPresetSkin;
        items.m_UseGlobalSkin = &main.m_UseGlobalSkin;
        items.m_PresetSettings = &main.m_PresetSettings;
        items.m_GlobalSettings = &main.m_GlobalSettings;
        // Without the maker's web site there is no page to offer.
        if (m_Openings.GetWebSite().GetLength() > 0)
        {
            items.m_CheckForUpdates = &m_Actions.Get(CEditorActions::EAction::CheckForUpdates);
            items.m_GetMoreSkins = &main.m_MoreSkins;
        }
        items.m_About = &m_Actions.Get(CEditorActions::EAction::About);
        items.m_GlobalSkinUsed = m_SkinFiles.IsGlobalUsed();
        if (CHistoryAction const* const undo = m_Actions.GetUndo().get())
        {
            main.m_Undo.GetWritableInfo().SetName(undo->GetInfo().GetName());
            items.m_Undo = &main.m_Undo;
        }
        if (CHistoryAction const* const redo = m_Actions.GetRedo().get())
        {
            main.m_Redo.GetWritableInfo().SetName(redo->GetInfo().GetName());
            items.m_Redo = &main.m_Redo;
        }
        if (paths != nullptr && System::FileExists(paths->GetManualFilePath()))
            items.m_UserManual = &m_Actions.Get(CEditorActions::EAction::UserManual);
        if (paths != nullptr && System::IsFolder(paths->GetLegalPath()))
            items.m_LegalInformation = &m_Actions.Get(CEditorActions::EAction::LegalInformation);
        items.Fill(main.m_Menu);
    }
    // The chosen command runs as the menu closes and checks the editor itself.
    ShowMenu(std::shared_ptr<GUI::CPopupMenu>(owner, &main.m_Menu));
}

void CAudioPluginSkinGUI::OnSetPresetSkin()
{
    if (m_Windows.IsFileDialogOpen())
        return;
    Core::CCharString remembered;
    Core::C2DPoint position;
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_GUILock);
        connection = m_Editor.GetConnection();
        if (m_Editor.IsGone(connection))
            return;
        remembered = m_SkinFiles.GetCurrent();
        position = m_SkinWindow.GetPosition();
    }
    // The choice in use stays until a file builds: the host may save the state meanwhile. The
    // choice ends only while the editor of this connection is open.
    ChooseSkinFile(true,
                   [this, remembered, position](bool built)
                   {
                       if (!built)
                       {
                           bool reload = false;
                           {
                               Core::CAutoLock const lock(&m_GUILock);
                               // A failed file that replaced the shown skin gives way to the remembered one
                               // again.
                               reload = m_SkinFiles.GetCurrent() != remembered;
                               m_SkinFiles.SetCurrent(remembered);
                           }
                           if (reload)
                               LoadSkinWithFallback();
                           return;
                       }
                       Core::CAutoLock const lock(&m_GUILock);
                       m_SkinFiles.SetGlobalUsed(false);
                       m_SkinWindow.SetPosition(position);
                       RecordPresetEdit();
                   });
}

void CAudioPluginSkinGUI::OnUseGlobalSkin()
{
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_GUILock);
        connection = m_Editor.GetConnection();
        if (m_SkinFiles.IsGlobalUsed() || m_Editor.IsGone(connection))
            return;
        m_SkinFiles.SetGlobalUsed(true);
        Core::CCharString const previous = m_SkinFiles.GetCurrent();
        TakeSkinFileFrom(&IAudioPluginDefaultSettings::GetSkinFile);
        if (m_SkinFiles.GetCurrent() == previous)
            return;
    }
    LoadSkinWithFallback(
        [this](bool)
        {
            Core::CAutoLock const lock(&m_GUILock);
            RecordPresetEdit();
        });
}

void CAudioPluginSkinGUI::UndoFromMenu()
{
    Core::CAutoLock const lock(&m_GUILock);
    if (CHistoryAction* const undo = m_Actions.GetUndo().get())
        undo->Execute();
}

void CAudioPluginSkinGUI::RedoFromMenu()
{
    Core::CAutoLock const lock(&m_GUILock);
    if (CHistoryAction* const redo = m_Actions.GetRedo().get())
        redo->Execute();
}

bool CAudioPluginSkinGUI::CanUndoFromMenu() const
{
    Core::CAutoLock const lock(&m_GUILock);
    CHistoryAction const* const undo = m_Actions.GetUndo().get();
    return undo != nullptr && undo->IsEnabled();
}

bool CAudioPluginSkinGUI::CanRedoFromMenu() const
{
    Core::CAutoLock const lock(&m_GUILock);
    CHistoryAction const* const redo = m_Actions.GetRedo().get();
    return redo != nullptr && redo->IsEnabled();
}
}
