#pragma once

#include "Vela/DataModel/GUIWidgets/CPushButtonUserControl.h"

namespace Vela::DataModel::Controls
{
class IParamControl;
}

namespace Vela::DataModel::GUIWidgets
{
class CPushableWidgetState;

// The mouse and keyboard side of a momentary switch: the left button, Return, an arrow or a
// page key holds the parameter at position 1 inside one capture, and letting go writes
// position 0 and ends it. Dragging out lets go, dragging back in with the button down holds
// again in a new capture. Every call then goes on to the next handlers. The widget owns it,
// with the control and the pushable state, which outlive it.
// Thread: GUI.
class CToggleSwitchUserControl : public CPushButtonUserControl
{
public:
    CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeys,
                             Controls::IParamControl& control, CPushableWidgetState& pushableState);

    // On begins the capture and writes 1, off writes 0 and ends it, complete or not; nothing
    // when the switch already is that way.
    void SetPushed(bool on, bool complete) override;

    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    // The second click of a double click gives no button down of its own: a whole on and off
    // cycle, passed on as a press and a release before the double click itself.
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;

private:
    bool IsPushed() const override { return m_On; }

    bool m_On = false;
    Controls::IParamControl& m_Control;
};
}
