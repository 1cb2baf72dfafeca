#include "Vela/GUI/CMouseTarget.h"

namespace Vela::GUI
{
CMouseTarget::CMouseTarget(IMouseTarget* handler)
    : m_Handler(handler)
{
}

void CMouseTarget::OnLeftButtonDown(IMouseEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnLeftButtonDown(event);
}

void CMouseTarget::OnLeftButtonUp(IMouseEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnLeftButtonUp(event);
}

void CMouseTarget::OnLeftClick(IMouseEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnLeftClick(event);
}

void CMouseTarget::OnLeftDoubleClick(IMouseEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnLeftDoubleClick(event);
}

void CMouseTarget::OnRightButtonDown(IMouseEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnRightButtonDown(event);
}

void CMouseTarget::OnRightButtonUp(IMouseEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnRightButtonUp(event);
}

void CMouseTarget::OnRightClick(IMouseEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnRightClick(event);
}

void CMouseTarget::OnRightDoubleClick(IMouseEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnRightDoubleClick(event);
}

void CMouseTarget::OnMouseEnter(IMouseEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnMouseEnter(event);
}

void CMouseTarget::OnMouseMove(IMouseEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnMouseMove(event);
}

void CMouseTarget::OnMousePosition(IMouseEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnMousePosition(event);
}

void CMouseTarget::OnMouseLeave(IEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnMouseLeave(event);
}

void CMouseTarget::OnMouseDrag(IMouseEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnMouseDrag(event);
}

void CMouseTarget::OnMouseWheel(IMouseWheelEvent const& event)
{
    if (m_Handler != nullptr)
        m_Handler->OnMouseWheel(event);
}
}
