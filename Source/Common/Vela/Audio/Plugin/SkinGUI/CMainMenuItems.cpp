/*
 * Builds the main menu in one pass from top to bottom, with a helper that skips null actions.
 */
#include "Vela/Audio/Plugin/SkinGUI/CMainMenuItems.h"

#include <initializer_list>

namespace Vela::Audio::Plugin
{
namespace
{
void AddActions(GUI::IMenu& menu, std::initializer_list<DataModel::Objects::IConstAction*> actions)
{
    for (DataModel::Objects::IConstAction* const action : actions)
        if (action != nullptr)
            menu.AddAction(action, false);
}
}

void CMainMenuItems::Fill(GUI::IMenu& menu)
{
    if (m_PresetsMenu != nullptr)
    {
        // The release leaves m_PresetsMenu null, so a second Fill on the same object adds neither
        // the sub-menu nor its separator.
        menu.AddSubMenu(m_PresetsMenu.release(), true);
        menu.AddSeparator();
    }
    AddActions(menu, {m_SetPresetSkin});
    // Added directly, not through AddActions, which drops the index that AddAction returns: the
    // check mark at the end needs it, and -1 stands for no item.
    int const useGlobalSkinItem = m_UseGlobalSkin != nullptr ? menu.AddAction(m_UseGlobalSkin, false) : -1;
    menu.AddSeparator();
    AddActions(menu, {m_Undo, m_Redo});
    menu.AddSeparator();
    AddActions(menu, {m_PresetSettings, m_GlobalSettings});
    menu.AddSeparator();
    // This group alone goes with its separator when it is empty.
    if (m_UserManual != nullptr || m_CheckForUpdates != nullptr || m_GetMoreSkins != nullptr)
    {
        AddActions(menu, {m_UserManual, m_CheckForUpdates, m_GetMoreSkins});
        menu.AddSeparator();
    }
    AddActions(menu, {m_LegalInformation, m_About});
    menu.SetItemChecked(useGlobalSkinItem, m_GlobalSkinUsed);
}
}
