/*
 * Turns hover and key events into SetPushed calls, whose effect the derived class defines, and
 * then hands each event to the mouse or keyboard base. m_RePress carries the pushed state from a
 * leave to the next enter, and EndClick clears it.
 */
#include "Vela/DataModel/GUIWidgets/CPushButtonUserControl.h"

#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

namespace Vela::DataModel::GUIWidgets
{
CPushButtonUserControl::CPushButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeys,
                                               CPushableWidgetState& pushableState)
    : CMouseTarget(nextMouse)
    , CKeyboardTarget(nextKeys)
    , m_PushableState(pushableState)
{
}

void CPushButtonUserControl::OnMouseEnter(GUI::IMouseEvent const& event)
{
    SetPushed(m_RePress, false);
    CMouseTarget::OnMouseEnter(event);
}

void CPushButtonUserControl::OnMouseLeave(GUI::IEvent const& event)
{
    // Must be read before the next line lets go, or the flag would be lost.
    m_RePress = IsPushed();
    SetPushed(false, false);
    CMouseTarget::OnMouseLeave(event);
}

void CPushButtonUserControl::OnKeyDown(GUI::IKeyEvent const& event)
{
    if (IsPushKey(event))
        SetPushed(true, true);
    CKeyboardTarget::OnKeyDown(event);
}

void CPushButtonUserControl::OnKeyUp(GUI::IKeyEvent const& event)
{
    if (IsPushKey(event))
        SetPushed(false, true);
    CKeyboardTarget::OnKeyUp(event);
}

bool CPushButtonUserControl::WantsKey(GUI::IKeyEvent const& event)
{
    return IsPushKey(event) || CKeyboardTarget::WantsKey(event);
}

bool CPushButtonUserControl::IsPushed() const
{
    return m_PushableState.IsPushed();
}

bool CPushButtonUserControl::IsPushKey(GUI::IKeyEvent const& event) const
{
    using namespace GUI::OSXGUIUtils;
    int const code = event.GetKeyCode();
    // The range test relies on the arrow and page key codes being consecutive.
    return code == kKeyReturn || (code >= kKeyUp && code <= kKeyPageDown);
}

void CPushButtonUserControl::EndClick(bool complete)
{
    SetPushed(false, complete);
    // Otherwise a button dragged out of and released outside would be pushed again by the next
    // enter.
    m_RePress = false;
}
}
