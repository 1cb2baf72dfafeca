/*
 * Turns button presses into a held on state and passes each mouse event on afterwards. The
 * handlers reach the parameter through SetPushed or the inherited EndClick, and m_On filters out
 * repeats.
 */
#include "Vela/DataModel/GUIWidgets/CToggleSwitchUserControl.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"

namespace Vela::DataModel::GUIWidgets
{
CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeys,
                                                   Controls::IParamControl& control,
                                                   CPushableWidgetState& pushableState)
    : CPushButtonUserControl(nextMouse, nextKeys, pushableState)
    , m_Control(control)
{
}

void CToggleSwitchUserControl::SetPushed(bool on, bool)
{
    // Keeps BeginCapture and EndCapture paired: a second press while on must not open another
    // capture.
    if (on == m_On)
        return;
    // Set before the control is called, so a nested call with the same value returns at once.
    m_On = on;
    if (on)
    {
        m_Control.BeginCapture();
        m_Control.SetPosition(1.0);
    }
    else
    {
        // Written before the capture ends, so that the return to 0 belongs to the same edit.
        m_Control.SetPosition(0.0);
        m_Control.EndCapture();
    }
    m_PushableState.SetPushed(on);
}

void CToggleSwitchUserControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    SetPushed(true, true);
    CMouseTarget::OnLeftButtonDown(event);
}

void CToggleSwitchUserControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    EndClick(true);
    CMouseTarget::OnLeftButtonUp(event);
}

void CToggleSwitchUserControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
    SetPushed(true, true);
    CMouseTarget::OnLeftButtonDown(event);
    EndClick(true);
    CMouseTarget::OnLeftButtonUp(event);
    CMouseTarget::OnLeftDoubleClick(event);
}
}
