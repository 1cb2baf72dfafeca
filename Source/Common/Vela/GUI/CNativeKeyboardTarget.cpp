#include "Vela/GUI/CNativeKeyboardTarget.h"

#include "Vela/GUI/IKeyEvent.h"

namespace Vela::GUI
{
CNativeKeyboardTarget::CNativeKeyboardTarget(IWindowProc& windowProc)
    : m_WindowProc(windowProc)
{
}

void CNativeKeyboardTarget::OnKeyDown(IKeyEvent const& event)
{
    PassOn(event);
}

void CNativeKeyboardTarget::OnKeyUp(IKeyEvent const& event)
{
    PassOn(event);
}

void CNativeKeyboardTarget::OnKeyNotify(IKeyEvent const& event)
{
    PassOn(event);
}

void CNativeKeyboardTarget::OnFocusGained(IEvent const& event)
{
    PassOn(event);
}

void CNativeKeyboardTarget::OnFocusLost(IEvent const& event)
{
    PassOn(event);
}

void CNativeKeyboardTarget::PassOn(IEvent const& event)
{
    m_WindowProc.WindowProc(event.GetNativeEvent());
}
}
