#pragma once

#include "Vela/GUI/IMenu.h"

#include <memory>

namespace Vela::DataModel::Objects
{
class IConstAction;
}

namespace Vela::Audio::Plugin
{
// The items of the plug-in GUI's main menu, in the menu's order; an action left null is left
// out. The GUI gathers them for each opening, with the menu's own actions.
// Thread: GUI.
struct CMainMenuItems
{
    // The "Presets" sub-menu, then a separator; the menu takes it.
    std::unique_ptr<GUI::IMenu> m_PresetsMenu;
    DataModel::Objects::IConstAction* m_SetPresetSkin = nullptr;
    DataModel::Objects::IConstAction* m_UseGlobalSkin = nullptr;
    DataModel::Objects::IConstAction* m_Undo = nullptr;
    DataModel::Objects::IConstAction* m_Redo = nullptr;
    DataModel::Objects::IConstAction* m_PresetSettings = nullptr;
    DataModel::Objects::IConstAction* m_GlobalSettings = nullptr;
    DataModel::Objects::IConstAction* m_UserManual = nullptr;
    DataModel::Objects::IConstAction* m_CheckForUpdates = nullptr;
    DataModel::Objects::IConstAction* m_GetMoreSkins = nullptr;
    DataModel::Objects::IConstAction* m_LegalInformation = nullptr;
    DataModel::Objects::IConstAction* m_About = nullptr;
    // Checks the "Use Global Skin" item.
    bool m_GlobalSkinUsed = false;

    // Adds the items in groups between separators (the separators of an empty group stay, but
    // for the manual and web pages' group, which goes with its separator); the menu borrows the
    // actions and owns the "Presets" sub-menu.
    void Fill(GUI::IMenu& menu);
};
}
