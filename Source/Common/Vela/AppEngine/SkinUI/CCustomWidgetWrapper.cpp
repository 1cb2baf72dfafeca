/*
 * Keeps the drawer connected for as long as the custom widget lives.
 */
#include "Vela/AppEngine/SkinUI/CCustomWidgetWrapper.h"

namespace Vela::AppEngine
{
CCustomWidgetWrapper::CCustomWidgetWrapper(std::unique_ptr<ICustomWidget> widget)
    : m_Widget(std::move(widget))
{
    ConnectDrawer();
}

CCustomWidgetWrapper::~CCustomWidgetWrapper()
{
    // m_Graphics borrows the widget, so the drawer is detached before the widget is deleted.
    DisconnectDrawer();
    m_Widget.reset();
}

void CCustomWidgetWrapper::Disconnect()
{
    if (m_Widget != nullptr)
        m_Widget->Unlink();
}

void CCustomWidgetWrapper::InvalidateRect(int x, int y, int width, int height)
{
    CLightWidget::InvalidateRect(Core::C2DRectangle(x, y, width, height));
}
}
