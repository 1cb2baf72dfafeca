/*
 * Returns key and focus events to the native handling by passing on the native event each one
 * carries, whichever handler was meant.
 */
#include "Vela/GUI/CNativeKeyboardTarget.h"

#include "Vela/GUI/IKeyEvent.h"

namespace Vela::GUI
{
CNativeKeyboardTarget::CNativeKeyboardTarget(IWindowProc& windowProc)
    : m_WindowProc(windowProc)
{
}

void CNativeKeyboardTarget::Relay(THandler<IKeyEvent>, IKeyEvent const& event)
{
    PassOn(event);
}

void CNativeKeyboardTarget::PassOn(IEvent const& event)
{
    m_WindowProc.WindowProc(event.GetNativeEvent());
}
}
