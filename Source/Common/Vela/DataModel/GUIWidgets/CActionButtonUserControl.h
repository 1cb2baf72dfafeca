#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/DataModel/GUIWidgets/CPushButtonUserControl.h"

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
class CActionButtonUserControl : public CPushButtonUserControl
{
public:
    CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeys, GUI::ILightWidget& widget,
                             Controls::CActionControl& control, CPushableWidgetState& pushableState);

    void SetExecuteOnMouseDown(bool executeOnMouseDown) { m_ExecuteOnMouseDown = executeOnMouseDown; }
    bool GetExecuteOnMouseDown() const { return m_ExecuteOnMouseDown; }

    // Presses or releases; a release with execute runs the action unless it runs on the press.
    // Nothing when the button already is that way. A press opens no capture.
    void SetPushed(bool pushed, bool execute) override;

    // Presses; with execute-on-mouse-down, runs the action once the event went on.
    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    // Runs the action only when released over the widget.
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    // A press and a release: the second click of a double click runs the action too, as it
    // gives no button down of its own. Only the double click goes on.
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;

    // Return, the only push key, presses; with execute-on-mouse-down, that press runs the
    // action. Its release runs the action unless it ran on the press. A menu that the action
    // opens opens under the button, wherever the pointer is (GUI::CMenuPlace), as a click opens
    // it under the pointer on the button.
    void OnKeyDown(GUI::IKeyEvent const& event) override;
    void OnKeyUp(GUI::IKeyEvent const& event) override;

private:
    // The button's bottom-left corner on the screen.
    Core::C2DPoint GetScreenPointUnder() const;
    bool IsPushKey(GUI::IKeyEvent const& event) const override;
    // Begins the control's capture, executes its action (a disabled one does nothing) and
    // ends the capture.
    void RunAction();

    GUI::ILightWidget& m_Widget;
    bool m_ExecuteOnMouseDown = false;
    Controls::CActionControl& m_Control;
};
}
