// The plug-in GUI's commands: the main menu and the operations behind its items and the skin's
// actions.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/SkinGUI/CMainMenuItems.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/CMenu.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"
#include "Vela/System/FileSystem.h"

#include <memory>

namespace Vela::Audio::Plugin
{
namespace
{
using Self = CAudioPluginSkinGUI;
}

void CAudioPluginSkinGUI::OpenMenu()
{
    CImmediateAction moreSkins(this, &Self::OpenSkinsWebPage);
    CImmediateAction setPresetSkin(this, &Self::OnSetPresetSkin);
    CImmediateAction useGlobalSkin(this, &Self::OnUseGlobalSkin);
    CImmediateAction presetSettings(this, &Self::OnCurrentPresetSettings);
    CImmediateAction globalSettings(this, &Self::OnGlobalSettings);
    CImmediateAction undo(this, &Self::UndoFromMenu, &Self::CanUndoFromMenu);
    CImmediateAction redo(this, &Self::RedoFromMenu, &Self::CanRedoFromMenu);
    moreSkins.GetWritableInfo().SetName("Get More Skins");
    setPresetSkin.GetWritableInfo().SetName("Set Preset Skin...");
    useGlobalSkin.GetWritableInfo().SetName("Use Global Skin");
    presetSettings.GetWritableInfo().SetName("Preset Settings...");
    globalSettings.GetWritableInfo().SetName("Global Settings...");
    // Declared after the actions: it lets go of them first.
    GUI::CPopupMenu menu;
    {
        Core::CAutoLock const lock(&m_GUILock);
        useGlobalSkin.SetEnabled(!m_UseGlobalSkin);
        IAudioPluginDataPath const* const paths = m_Connections.GetDataPath();
        CMainMenuItems items;
        if (m_Connections.GetPresetsManager() != nullptr)
        {
            items.m_PresetsMenu = std::make_unique<GUI::CMenu>("Presets");
            FillPresetsMenu(*items.m_PresetsMenu);
        }
        items.m_SetPresetSkin = &setPresetSkin;
        items.m_UseGlobalSkin = &useGlobalSkin;
        items.m_PresetSettings = &presetSettings;
        items.m_GlobalSettings = &globalSettings;
        // Without the maker's web site there is no page to offer.
        if (GetWebSite().GetLength() > 0)
        {
            items.m_CheckForUpdates = &m_CheckForUpdatesAction;
            items.m_GetMoreSkins = &moreSkins;
        }
        items.m_About = &m_AboutAction;
        items.m_GlobalSkinUsed = m_UseGlobalSkin;
        if (m_UndoAction != nullptr)
        {
            undo.GetWritableInfo().SetName(m_UndoAction->GetInfo().GetName());
            items.m_Undo = &undo;
        }
        if (m_RedoAction != nullptr)
        {
            redo.GetWritableInfo().SetName(m_RedoAction->GetInfo().GetName());
            items.m_Redo = &redo;
        }
        if (paths != nullptr && System::FileExists(paths->GetManualFilePath()))
            items.m_UserManual = &m_UserManualAction;
        if (paths != nullptr && System::IsFolder(paths->GetLegalPath()))
            items.m_LegalInformation = &m_LegalInformationAction;
        items.Fill(menu);
    }
    // The chosen command runs inside the menu's modal loop and checks the editor itself.
    menu.Popup(&m_SkinWindow, GUI::GetMouseScreenPosition());
}

void CAudioPluginSkinGUI::OnSetPresetSkin()
{
    Core::CCharString remembered;
    bool rememberedGlobal = true;
    Core::C2DPoint position;
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_GUILock);
        connection = m_ConnectionCount;
        if (IsEditorGone(connection))
            return;
        remembered = m_CurrentSkinFile;
        rememberedGlobal = m_UseGlobalSkin;
        position = m_SkinWindow.GetPosition();
        m_UseGlobalSkin = false;
    }
    if (!ChooseSkinFile())
    {
        bool reload = false;
        {
            Core::CAutoLock const lock(&m_GUILock);
            if (IsEditorGone(connection))
                return;
            // A cancelled choice leaves the choice as it was; a failed file that replaced
            // the shown skin gives way to the remembered one again.
            m_UseGlobalSkin = rememberedGlobal;
            reload = m_CurrentSkinFile != remembered;
            m_CurrentSkinFile = std::move(remembered);
        }
        if (reload)
            LoadSkinWithFallback();
        return;
    }
    Core::CAutoLock const lock(&m_GUILock);
    if (IsEditorGone(connection))
        return;
    m_UseGlobalSkin = false;
    m_SkinWindow.SetPosition(position);
    RecordPresetEdit();
}

void CAudioPluginSkinGUI::OnUseGlobalSkin()
{
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_GUILock);
        connection = m_ConnectionCount;
        if (m_UseGlobalSkin || IsEditorGone(connection))
            return;
        m_UseGlobalSkin = true;
        Core::CCharString const previous = m_CurrentSkinFile;
        TakeSkinFileFrom(&IAudioPluginDefaultSettings::GetSkinFile);
        if (m_CurrentSkinFile == previous)
            return;
    }
    LoadSkinWithFallback();
    Core::CAutoLock const lock(&m_GUILock);
    if (IsEditorGone(connection))
        return;
    RecordPresetEdit();
}

void CAudioPluginSkinGUI::RecordPresetEdit()
{
    SetChangedSincePresetLoaded(true);
    if (Serialization::IHistoryManager* const history = m_Connections.GetHistoryManager())
        history->SaveState();
}

void CAudioPluginSkinGUI::UndoFromMenu()
{
    Core::CAutoLock const lock(&m_GUILock);
    if (m_UndoAction != nullptr)
        m_UndoAction->Execute();
}

void CAudioPluginSkinGUI::RedoFromMenu()
{
    Core::CAutoLock const lock(&m_GUILock);
    if (m_RedoAction != nullptr)
        m_RedoAction->Execute();
}

bool CAudioPluginSkinGUI::CanUndoFromMenu() const
{
    Core::CAutoLock const lock(&m_GUILock);
    return m_UndoAction != nullptr && m_UndoAction->IsEnabled();
}

bool CAudioPluginSkinGUI::CanRedoFromMenu() const
{
    Core::CAutoLock const lock(&m_GUILock);
    return m_RedoAction != nullptr && m_RedoAction->IsEnabled();
}
}
