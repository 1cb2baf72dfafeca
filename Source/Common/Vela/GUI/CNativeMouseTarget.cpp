#include "Vela/GUI/CNativeMouseTarget.h"

#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/IMouseWheelEvent.h"

namespace Vela::GUI
{
CNativeMouseTarget::CNativeMouseTarget(IWindowProc& windowProc)
    : m_WindowProc(windowProc)
{
}

void CNativeMouseTarget::OnLeftButtonDown(IMouseEvent const& event)
{
    PassOn(event);
}

void CNativeMouseTarget::OnLeftButtonUp(IMouseEvent const& event)
{
    PassOn(event);
}

void CNativeMouseTarget::OnLeftClick(IMouseEvent const& event)
{
    PassOn(event);
}

void CNativeMouseTarget::OnLeftDoubleClick(IMouseEvent const& event)
{
    PassOn(event);
}

void CNativeMouseTarget::OnRightButtonDown(IMouseEvent const& event)
{
    PassOn(event);
}

void CNativeMouseTarget::OnRightButtonUp(IMouseEvent const& event)
{
    PassOn(event);
}

void CNativeMouseTarget::OnRightDoubleClick(IMouseEvent const& event)
{
    PassOn(event);
}

void CNativeMouseTarget::OnMousePosition(IMouseEvent const& event)
{
    PassOn(event);
}

void CNativeMouseTarget::OnMouseDrag(IMouseEvent const& event)
{
    PassOn(event);
}

void CNativeMouseTarget::OnMouseWheel(IMouseWheelEvent const& event)
{
    PassOn(event);
}

void CNativeMouseTarget::PassOn(IEvent const& event)
{
    m_WindowProc.WindowProc(event.GetNativeEvent());
}
}
