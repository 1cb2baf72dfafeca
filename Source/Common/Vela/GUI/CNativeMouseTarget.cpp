/*
 * Returns relayed mouse and wheel events to the native handling: both overloads ignore the handler
 * they were called for and meet in PassOn, which extracts the native event.
 */
#include "Vela/GUI/CNativeMouseTarget.h"

#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/IMouseWheelEvent.h"

namespace Vela::GUI
{
CNativeMouseTarget::CNativeMouseTarget(IWindowProc& windowProc)
    : m_WindowProc(windowProc)
{
}

void CNativeMouseTarget::Relay(THandler<IMouseEvent>, IMouseEvent const& event)
{
    PassOn(event);
}

void CNativeMouseTarget::Relay(THandler<IMouseWheelEvent>, IMouseWheelEvent const& event)
{
    PassOn(event);
}

void CNativeMouseTarget::PassOn(IEvent const& event)
{
    m_WindowProc.WindowProc(event.GetNativeEvent());
}
}
