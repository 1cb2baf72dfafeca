/*
 * Executes the chosen item's action; an item without one does nothing.
 */
#include "Vela/GUI/MacOSX/CMenu.h"

namespace Vela::GUI
{
CMenu::CMenu(char const* title)
    : CMenuBase(title)
{
}

void CMenu::OnItemSelected(int index)
{
    if (Core::ICommand* const command = GetItemCommand(index))
        command->Execute();
}
}
