/*
 * Turns mouse and key events into presses and releases of a button and into runs of its action.
 * The handlers press through SetPushed, which acts only when the pushed flag changes and runs the
 * action on a release; with execute-on-mouse-down the handlers run it themselves after the press.
 * The flag lives in the pushable state shared with the widget.
 */
#include "Vela/DataModel/GUIWidgets/CActionButtonUserControl.h"

#include "Vela/DataModel/Controls/CActionControl.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/LightWidgetGeometry.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

namespace Vela::DataModel::GUIWidgets
{
CActionButtonUserControl::CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeys,
                                                   GUI::ILightWidget& widget, Controls::CActionControl& control,
                                                   CPushableWidgetState& pushableState)
    : CPushButtonUserControl(nextMouse, nextKeys, pushableState)
    , m_Widget(widget)
    , m_Control(control)
{
}

void CActionButtonUserControl::SetPushed(bool pushed, bool execute)
{
    // The flag rather than the shown state: a button whose action disabled it while held
    // shows state 0, and its release must still clear the flag, or it would show pushed once
    // enabled again.
    if (pushed == m_PushableState.IsPushed())
        return;
    // The flag changes before the action runs, so an action started by a release finds the button
    // already released.
    m_PushableState.SetPushed(pushed);
    if (!pushed && execute && !m_ExecuteOnMouseDown)
        RunAction();
}

void CActionButtonUserControl::RunAction()
{
    m_Control.BeginCapture();
    m_Control.GetAction().Execute();
    m_Control.EndCapture();
}

void CActionButtonUserControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    // The press comes first and the action last, so the next handlers have had the event before
    // the action changes anything.
    SetPushed(true, true);
    CMouseTarget::OnLeftButtonDown(event);
    if (m_ExecuteOnMouseDown)
        RunAction();
}

void CActionButtonUserControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    EndClick(m_Widget.IsMouseOver());
    CMouseTarget::OnLeftButtonUp(event);
}

void CActionButtonUserControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
    // One double click runs the action once: either below, after the event went on, or at the
    // release, where SetPushed skips it when execute-on-mouse-down is set.
    SetPushed(true, true);
    CMouseTarget::OnLeftDoubleClick(event);
    if (m_ExecuteOnMouseDown)
        RunAction();
    EndClick(m_Widget.IsMouseOver());
}

Core::C2DPoint CActionButtonUserControl::GetScreenPointUnder() const
{
    // In the widget's own coordinates, with y growing downwards: a widget of 80 by 20 gives (0,
    // 20), which is then converted to the screen.
    Core::C2DPoint point(0, m_Widget.GetSize().GetHeight());
    GUI::LightWidgetToScreen(m_Widget, point);
    return point;
}

void CActionButtonUserControl::OnKeyDown(GUI::IKeyEvent const& event)
{
    if (IsPushKey(event))
    {
        // The place is a local object and lasts until the handler returns, so it must exist before
        // the action can run.
        GUI::CMenuPlace const place(GetScreenPointUnder());
        // A held key repeats its key down: the action runs for the first one only.
        bool const pressed = !m_PushableState.IsPushed();
        // The flag had to be read before this call, which sets it; read afterwards, it would make
        // the first key down look like a repeat.
        SetPushed(true, true);
        if (pressed && m_ExecuteOnMouseDown)
            RunAction();
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CActionButtonUserControl::OnKeyUp(GUI::IKeyEvent const& event)
{
    // Set up before the base handler, since the release handled there is what runs the action.
    GUI::CMenuPlace const place(GetScreenPointUnder());
    CPushButtonUserControl::OnKeyUp(event);
}

bool CActionButtonUserControl::IsPushKey(GUI::IKeyEvent const& event) const
{
    return event.GetKeyCode() == GUI::OSXGUIUtils::kKeyReturn;
}
}
