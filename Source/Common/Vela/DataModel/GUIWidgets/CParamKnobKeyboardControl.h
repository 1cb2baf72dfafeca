#pragma once

#include "Vela/DataModel/GUIWidgets/ParamFineEditDialogs.h"
#include "Vela/GUI/CKeyboardTarget.h"

#include <memory>

namespace Vela::DataModel::GUIWidgets
{
// The keyboard side of knob-like widgets: the arrows follow the widget's visual direction,
// Page Up and Page Down step by the control's page factor, "+" and "-" follow the value, "d"
// resets in a capture of its own and "e" opens the fine-edit dialog; Shift sets the control's
// fine mode. Another key opens a capture that its key up ends. Every call then goes on to the
// next handler. The widget owns it, with the control, which outlives it; it owns the last
// dialog it opened.
// Thread: GUI.
class CParamKnobKeyboardControl : public GUI::CKeyboardTarget
{
public:
    // Over 60 pixels.
    CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget, Controls::IParamControl& control);
    ~CParamKnobKeyboardControl() override;

    // One arrow step of a parameter without positions is 1 / pixel range.
    void SetPixelRange(int pixels) { m_PixelRange = pixels; }
    double GetPixelRange() const { return m_PixelRange; }
    // One position of a discrete axis, else the pixel step (finer in fine mode); never NaN.
    double GetStep() const;
    // The dialog that the last "e" opened; null without one.
    IParamFineEditDialog* GetFineEditDialog() const { return m_FineEditDialog.get(); }

    void OnKeyDown(GUI::IKeyEvent const& event) override;
    // Ends the capture of an accepted key; a Shift release therefore ends any open capture.
    void OnKeyUp(GUI::IKeyEvent const& event) override;
    // Shift, the arrows, the page keys and "+", "-", "d", "D", "e", "E"; other keys as the next
    // handler answers.
    bool WantsKey(GUI::IKeyEvent const& event) override;

    CParamKnobKeyboardControl(CParamKnobKeyboardControl const&) = delete;
    CParamKnobKeyboardControl& operator=(CParamKnobKeyboardControl const&) = delete;

private:
    // Begins a capture and moves the position by that many steps.
    void Step(double steps);

    Controls::IParamControl& m_Control;
    double m_PixelRange = 60.0;
    std::unique_ptr<IParamFineEditDialog> m_FineEditDialog;
    GUI::ILightWidget& m_Widget;
};
}
