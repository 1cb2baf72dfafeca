#include "Vela/DataModel/GUIWidgets/CToggleSwitchUserControl.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

namespace Vela::DataModel::GUIWidgets
{
namespace
{
using namespace GUI::OSXGUIUtils;

// Return, the arrows and the page keys (codes 7 to 12).
bool IsSwitchKey(GUI::IKeyEvent const& event)
{
    int const code = event.GetKeyCode();
    return code == kKeyReturn || (code >= kKeyUp && code <= kKeyPageDown);
}
}

CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeys,
                                                   Controls::IParamControl& control,
                                                   CPushableWidgetState& pushableState)
    : CMouseTarget(nextMouse)
    , CKeyboardTarget(nextKeys)
    , m_Control(control)
    , m_PushableState(pushableState)
{
}

void CToggleSwitchUserControl::SetOn(bool on)
{
    if (on == m_On)
        return;
    m_On = on;
    if (on)
    {
        m_Control.BeginCapture();
        m_Control.SetPosition(1.0);
    }
    else
    {
        m_Control.SetPosition(0.0);
        m_Control.EndCapture();
    }
    m_PushableState.SetPushed(on);
}

void CToggleSwitchUserControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    SetOn(true);
    CMouseTarget::OnLeftButtonDown(event);
}

void CToggleSwitchUserControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    SetOn(false);
    m_RePress = false;
    CMouseTarget::OnLeftButtonUp(event);
}

void CToggleSwitchUserControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
    SetOn(true);
    CMouseTarget::OnLeftButtonDown(event);
    SetOn(false);
    m_RePress = false;
    CMouseTarget::OnLeftButtonUp(event);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CToggleSwitchUserControl::OnMouseEnter(GUI::IMouseEvent const& event)
{
    SetOn(m_RePress);
    CMouseTarget::OnMouseEnter(event);
}

void CToggleSwitchUserControl::OnMouseLeave(GUI::IEvent const& event)
{
    m_RePress = m_On;
    SetOn(false);
    CMouseTarget::OnMouseLeave(event);
}

void CToggleSwitchUserControl::OnKeyDown(GUI::IKeyEvent const& event)
{
    if (IsSwitchKey(event))
        SetOn(true);
    CKeyboardTarget::OnKeyDown(event);
}

void CToggleSwitchUserControl::OnKeyUp(GUI::IKeyEvent const& event)
{
    if (IsSwitchKey(event))
        SetOn(false);
    CKeyboardTarget::OnKeyUp(event);
}

bool CToggleSwitchUserControl::WantsKey(GUI::IKeyEvent const& event)
{
    return IsSwitchKey(event) || CKeyboardTarget::WantsKey(event);
}
}
