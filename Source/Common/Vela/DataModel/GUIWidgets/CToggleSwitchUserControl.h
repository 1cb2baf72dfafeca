#pragma once

#include "Vela/GUI/CKeyboardTarget.h"
#include "Vela/GUI/CMouseTarget.h"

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
class CToggleSwitchUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeys,
                             Controls::IParamControl& control, CPushableWidgetState& pushableState);

    // On begins the capture and writes 1, off writes 0 and ends it; nothing when the switch
    // already is that way.
    void SetOn(bool on);
    bool IsOn() const { return m_On; }

    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    // The second click of a double click gives no button down of its own: a whole on and off
    // cycle, passed on as a press and a release before the double click itself.
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
    // On again when the switch was on as the mouse left.
    void OnMouseEnter(GUI::IMouseEvent const& event) override;
    void OnMouseLeave(GUI::IEvent const& event) override;

    // Return, the arrows and the page keys; a held key's repeated key downs change nothing.
    void OnKeyDown(GUI::IKeyEvent const& event) override;
    void OnKeyUp(GUI::IKeyEvent const& event) override;
    // Those seven keys; other keys as the next handler answers.
    bool WantsKey(GUI::IKeyEvent const& event) override;

    CToggleSwitchUserControl(CToggleSwitchUserControl const&) = delete;
    CToggleSwitchUserControl& operator=(CToggleSwitchUserControl const&) = delete;

private:
    bool m_On = false;
    bool m_RePress = false;
    Controls::IParamControl& m_Control;
    CPushableWidgetState& m_PushableState;
};
}
