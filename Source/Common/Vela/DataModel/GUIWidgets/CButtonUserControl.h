#pragma once

#include "Vela/DataModel/GUIWidgets/CPushButtonUserControl.h"

namespace Vela::DataModel::Controls
{
class IParamControl;
}

namespace Vela::GUI
{
class ILightWidget;
}

namespace Vela::DataModel::GUIWidgets
{
class CPushableWidgetState;

// The mouse and keyboard side of a parameter button: a click, or Return, an arrow or a page
// key, moves the parameter to its next step (after the last, to the first while looping);
// the reset modifier with a click, a right click or "d" resets it to its default. A press
// opens a capture that its release closes; dragging out releases without a step and dragging
// back in presses again. Every call then goes on to the next handlers. The widget owns it,
// with the control and the pushable state, which outlive it.
// Thread: GUI.
class CButtonUserControl : public CPushButtonUserControl
{
public:
    // Looping, reset with Option.
    CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeys, GUI::ILightWidget& widget,
                       Controls::IParamControl& control, CPushableWidgetState& pushableState);

    void SetLoop(bool loop) { m_Loop = loop; }
    bool GetLoop() const { return m_Loop; }
    // A modifier index as mouse events test it: 0 Option, 1 Shift, 2 Control.
    void SetResetModifierKey(int modifier) { m_ResetModifierKey = modifier; }
    int GetResetModifierKey() const { return m_ResetModifierKey; }

    // Presses (a capture begins) or releases (with step, the parameter advances; the capture
    // ends); nothing when the button already is that way.
    void SetPushed(bool pushed, bool step) override;

    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    // Steps only when released over the widget.
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    // The second click of a double click steps too: it gives no button down of its own.
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
    void OnRightButtonDown(GUI::IMouseEvent const& event) override;
    void OnRightButtonUp(GUI::IMouseEvent const& event) override;

    // "d" resets in a capture of its own; the push keys (Return, the arrows and the page keys)
    // press, and their release steps.
    void OnKeyDown(GUI::IKeyEvent const& event) override;
    // Return, the arrows, the page keys and "d"; other keys as the next handler answers.
    bool WantsKey(GUI::IKeyEvent const& event) override;

private:
    // The next step of the zoomed positions, in the single-precision arithmetic that decides
    // which position the ends write.
    void Advance();

    GUI::ILightWidget& m_Widget;
    Controls::IParamControl& m_Control;
    bool m_Loop = true;
    int m_ResetModifierKey = 0;
};
}
