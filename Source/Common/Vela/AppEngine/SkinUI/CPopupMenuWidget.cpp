/*
 * Remembers one of three kinds of parent, each Create call replacing the one before, and turns it
 * into a host widget only when the menu is opened. Disconnect and the destructor both cancel the
 * menu first, since ShowAsync returns while it may still be open.
 */
#include "Vela/AppEngine/SkinUI/CPopupMenuWidget.h"

#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IWindow.h"

namespace Vela::AppEngine
{
bool CPopupMenuWidget::CreateInLightWidget(GUI::ILightWidget& parent)
{
    m_LightParent = &parent;
    m_Parent = nullptr;
    m_WindowParent = nullptr;
    return true;
}

bool CPopupMenuWidget::CreateInWidget(GUI::IWidget& parent)
{
    m_LightParent = nullptr;
    m_Parent = &parent;
    m_WindowParent = nullptr;
    return true;
}

bool CPopupMenuWidget::CreateInWindow(GUI::IWindow& parent)
{
    m_LightParent = nullptr;
    m_Parent = nullptr;
    m_WindowParent = &parent;
    return true;
}

CPopupMenuWidget::~CPopupMenuWidget()
{
    m_Menu->Cancel();
}

void CPopupMenuWidget::Disconnect()
{
    m_Menu->Cancel();
    m_Menu->RemoveAllItems(true);
}

void CPopupMenuWidget::Popup()
{
    // The host is looked up at each opening; without a recorded parent, or when the parent yields
    // null, nothing is shown.
    GUI::IWidget* widget = m_Parent;
    if (widget == nullptr && m_LightParent != nullptr)
        widget = m_LightParent->GetHostWidget();
    if (widget == nullptr && m_WindowParent != nullptr)
        widget = m_WindowParent->GetContentWidget();
    if (widget == nullptr)
        return;
    GUI::CPopupMenu::ShowAsync(m_Menu, widget, GUI::GetMenuScreenPosition(), {});
}
}
