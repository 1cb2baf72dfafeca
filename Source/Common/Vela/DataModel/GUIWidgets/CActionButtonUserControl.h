#pragma once

#include "Vela/GUI/CKeyboardTarget.h"
#include "Vela/GUI/CMouseTarget.h"

namespace Vela::DataModel::Controls
{
class CActionControl;
}

namespace Vela::GUI
{
class ILightWidget;
}

namespace Vela::DataModel::GUIWidgets
{
class CPushableWidgetState;

// The mouse and keyboard side of an action button: a click, or Return, runs the control's
// action on the release over the button, or on the press with execute-on-mouse-down; each run
// lies between one begin and one end of the control's capture. Dragging out releases without
// running and dragging back in presses again. Every call then goes on to the next handlers.
// The widget owns it, with the control and the pushable state, which outlive it.
// Thread: GUI.
class CActionButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeys, GUI::ILightWidget& widget,
                             Controls::CActionControl& control, CPushableWidgetState& pushableState);

    void SetExecuteOnMouseDown(bool executeOnMouseDown) { m_ExecuteOnMouseDown = executeOnMouseDown; }
    bool GetExecuteOnMouseDown() const { return m_ExecuteOnMouseDown; }

    // Presses or releases; a release with execute runs the action unless it runs on the press.
    // Nothing when the button already is that way. A press opens no capture.
    void SetPushed(bool pushed, bool execute);

    // Presses; with execute-on-mouse-down, runs the action once the event went on.
    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    // Runs the action only when released over the widget.
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    // A press and a release: the second click of a double click runs the action too, as it
    // gives no button down of its own. Only the double click goes on.
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
    // Pushes again when the button was pushed as the mouse left.
    void OnMouseEnter(GUI::IMouseEvent const& event) override;
    // Releases without running.
    void OnMouseLeave(GUI::IEvent const& event) override;

    // Return presses; with execute-on-mouse-down, that press runs the action.
    void OnKeyDown(GUI::IKeyEvent const& event) override;
    // Return releases and runs the action unless it ran on the press.
    void OnKeyUp(GUI::IKeyEvent const& event) override;
    // Return; other keys as the next handler answers.
    bool WantsKey(GUI::IKeyEvent const& event) override;

    CActionButtonUserControl(CActionButtonUserControl const&) = delete;
    CActionButtonUserControl& operator=(CActionButtonUserControl const&) = delete;

private:
    // Begins the control's capture, executes its action (a disabled one does nothing) and
    // ends the capture.
    void RunAction();

    GUI::ILightWidget& m_Widget;
    bool m_RePress = false;
    bool m_ExecuteOnMouseDown = false;
    Controls::CActionControl& m_Control;
    CPushableWidgetState& m_PushableState;
};
}
