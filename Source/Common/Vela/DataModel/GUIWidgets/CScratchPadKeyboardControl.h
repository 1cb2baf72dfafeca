#pragma once

#include "Vela/DataModel/GUIWidgets/ParamFineEditDialogs.h"
#include "Vela/GUI/CKeyboardTarget.h"

#include <memory>

namespace Vela::DataModel::GUIWidgets
{
// The keyboard side of the scratch pad and the joystick: the arrows and the page keys step X
// and Y, "+" and "-" step Z along its value, "d" resets all three and "e" opens Z's fine-edit
// dialog at the widget's centre; Shift sets the three controls' fine mode. A step begins the
// capture of its axis; the release of any key handled here ends all three. Every call then
// goes on to the next handler. The widget owns it, with the three controls, which outlive it;
// it owns the last dialog it opened.
// Thread: GUI.
class CScratchPadKeyboardControl : public GUI::CKeyboardTarget
{
public:
    // Pixel ranges of 40, Z editing on.
    CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget, Controls::IParamControl& x,
                               Controls::IParamControl& y, Controls::IParamControl& z);
    ~CScratchPadKeyboardControl() override;

    // One key step of an axis without positions is 1 / its pixel range; 0 steps nothing.
    void SetXPixelRange(double pixels) { m_XPixelRange = pixels; }
    void SetYPixelRange(double pixels) { m_YPixelRange = pixels; }
    void SetZPixelRange(double pixels) { m_ZPixelRange = pixels; }
    double GetXPixelRange() const { return m_XPixelRange; }
    double GetYPixelRange() const { return m_YPixelRange; }
    double GetZPixelRange() const { return m_ZPixelRange; }
    // Whether "e" opens Z's fine-edit dialog; the key stays handled either way.
    void SetZParamEnabled(bool enabled) { m_ZParamEnabled = enabled; }
    bool IsZParamEnabled() const { return m_ZParamEnabled; }
    // The dialog that the last "e" opened; null without one.
    IParamFineEditDialog* GetFineEditDialog() const { return m_FineEditDialog.get(); }

    void OnKeyDown(GUI::IKeyEvent const& event) override;
    void OnKeyUp(GUI::IKeyEvent const& event) override;
    // The arrows, the page keys and "+", "-", "d", "D", "e", "E"; other keys as the next
    // handler answers.
    bool WantsKey(GUI::IKeyEvent const& event) override;

    CScratchPadKeyboardControl(CScratchPadKeyboardControl const&) = delete;
    CScratchPadKeyboardControl& operator=(CScratchPadKeyboardControl const&) = delete;

private:
    void SetFineMode(bool on);

    GUI::ILightWidget& m_Widget;
    Controls::IParamControl& m_X;
    Controls::IParamControl& m_Y;
    Controls::IParamControl& m_Z;
    double m_XPixelRange = 40.0;
    double m_YPixelRange = 40.0;
    double m_ZPixelRange = 40.0;
    bool m_ZParamEnabled = true;
    std::unique_ptr<IParamFineEditDialog> m_FineEditDialog;
};
}
