/*
 * Gives native events back to the view's own handling, passing the native event rather than its
 * wrapper.
 */
#include "Vela/GUI/CNativeWidgetEventsHandler.h"

#include "Vela/GUI/IEvent.h"

namespace Vela::GUI
{
CNativeWidgetEventsHandler::CNativeWidgetEventsHandler(IWindowProc& windowProc)
    : m_WindowProc(windowProc)
{
}

void CNativeWidgetEventsHandler::OnNativeEvent(IEvent const& event)
{
    m_WindowProc.WindowProc(event.GetNativeEvent());
}
}
