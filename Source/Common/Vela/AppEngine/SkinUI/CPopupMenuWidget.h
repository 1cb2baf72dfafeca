#pragma once

#include "Vela/Core/IDisconnect.h"
#include "Vela/GUI/IChildCreate.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"

#include <memory>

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
    // Closes an open menu as dismissed.
    ~CPopupMenuWidget() override;
    // Closes an open menu as dismissed, then lets go of every item, those of sub-menus too; the
    // actions of the items are the model's and may go after this.
    void Disconnect() override;

    // Shows the menu where menus open (GUI::GetMenuScreenPosition) over the parent widget, else
    // the light parent's host, else the parent window's content, and returns at once: the chosen
    // item's action runs as the menu closes, on a later run-loop pass. Nothing without any of
    // them and while it is open.
    void Popup();

    GUI::CPopupMenu& GetMenu() { return *m_Menu; }

private:
    std::shared_ptr<GUI::CPopupMenu> const m_Menu = std::make_shared<GUI::CPopupMenu>();
    GUI::ILightWidget* m_LightParent = nullptr;
    GUI::IWidget* m_Parent = nullptr;
    GUI::IWindow* m_WindowParent = nullptr;
};
}
