#pragma once

#include "Vela/DataModel/GUIWidgets/CScratchPadAxes.h"
#include "Vela/GUI/CKeyboardTarget.h"

namespace Vela::DataModel::GUIWidgets
{
// The keyboard side of the scratch pad and the joystick: the arrows and the page keys step X
// and Y, "+" and "-" step Z along its value, "d" resets all three as one edit and "e" opens
// Z's fine-edit dialog at the widget's centre; Shift sets the three controls' fine mode. A
// step begins the capture of its axis; the release of any key handled here ends all three.
// Every call then goes on to the next handler. The widget owns it, with the three controls,
// which outlive it; it owns the last dialog it opened.
// Thread: GUI.
class CScratchPadKeyboardControl : public GUI::CKeyboardTarget, public CScratchPadAxes
{
public:
    // Pixel ranges of 40, Z editing on.
    CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget, Controls::IParamControl& x,
                               Controls::IParamControl& y, Controls::IParamControl& z);
    ~CScratchPadKeyboardControl() override;

    void OnKeyDown(GUI::IKeyEvent const& event) override;
    void OnKeyUp(GUI::IKeyEvent const& event) override;
    // The arrows, the page keys and "+", "-", "d", "D", "e", "E"; other keys as the next
    // handler answers.
    bool WantsKey(GUI::IKeyEvent const& event) override;

private:
    void SetFineMode(bool on);
};
}
