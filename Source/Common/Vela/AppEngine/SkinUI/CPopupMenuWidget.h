#pragma once

#include "Vela/Core/IDisconnect.h"
#include "Vela/GUI/IChildCreate.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"

namespace Vela::AppEngine
{
// The object behind a skin's POPUP_MENU: the context menu that its MENU_ITEM elements fill in
// the link pass, and the widget it shows over, which the skin's widget openings give it. The
// skin model owns it from its creation and disconnects it when the skin is cleared.
// Thread: GUI.
class CPopupMenuWidget : public GUI::IChildCreate, public Core::IDisconnect
{
public:
    // Each records its argument as the parent, forgets the other two and answers true.
    bool CreateInLightWidget(GUI::ILightWidget& parent) override;
    bool CreateInWidget(GUI::IWidget& parent) override;
    bool CreateInWindow(GUI::IWindow& parent) override;
    // Lets go of every item, those of sub-menus too; the actions of the items are the
    // model's and may go after this.
    void Disconnect() override;

    // Shows the menu at the mouse over the parent widget, else the light parent's host, else
    // the parent window's content, and returns once it closed (after the chosen item's action
    // ran). Nothing without any of them.
    void Popup();

    GUI::CPopupMenu& GetMenu() { return m_Menu; }

private:
    GUI::CPopupMenu m_Menu;
    GUI::ILightWidget* m_LightParent = nullptr;
    GUI::IWidget* m_Parent = nullptr;
    GUI::IWindow* m_WindowParent = nullptr;
};
}
