#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::GUI
{
class IMenu;
}

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// The skin UI builder's context menus: POPUP_MENU makes a menu that the model action
// "<id>.Popup" shows at the mouse, when the skin refers to that action; the MENU_ITEM elements
// inside it queue their items for the link pass, in element order: a plain entry, or an
// entry that runs a model action, either with a check mark that follows a parameter. It keeps
// the menu of the POPUP_MENU that is open. The elements handler owns it.
// Thread: the one that builds the skin; no lock.
class CPopupMenuElements
{
public:
    // Borrows the handler.
    explicit CPopupMenuElements(CSkinUIElementsHandler& handler);

    // POPUP_MENU and MENU_ITEM with their close handlers.
    void RegisterBuildHandlers();
    // MENU_ITEM refers to "action_id", "action" and "checked_param_id".
    void RegisterPreParseHandlers();
    // Forgets the open menu, so that a pass that ended inside a POPUP_MENU leaves nothing to
    // the next one.
    void Reset() { m_CurrentMenu = nullptr; }

    // Inside another POPUP_MENU: "Cannot instantiate a popup menu within another" and false.
    // Otherwise a menu owned and disconnected by the skin model becomes the open one, opens
    // with the widgets in the current host (with none it has no parent and never shows), and
    // with a non-empty "id" whose "<id>.Popup" the skin refers to, that action, named by
    // "name", shows it. True.
    bool OpenPopupMenu(Containers::IConstNamedAttributes const& attributes);
    // Forgets the open menu. True.
    bool ClosePopupMenu();
    // Outside a POPUP_MENU: "Cannot instantiate a menu item outside of a menu" and false.
    // Otherwise queues the item of "name", "action_id" and "checked_param_id" for the link
    // pass. True.
    bool OpenMenuItem(Containers::IConstNamedAttributes const& attributes);

    CPopupMenuElements(CPopupMenuElements const&) = delete;
    CPopupMenuElements& operator=(CPopupMenuElements const&) = delete;

private:
    bool CloseMenuItem() { return true; }
    bool DeclareMenuItemReferences(Containers::IConstNamedAttributes const& attributes);

    CSkinUIElementsHandler* m_Handler;
    GUI::IMenu* m_CurrentMenu = nullptr;
};
}
