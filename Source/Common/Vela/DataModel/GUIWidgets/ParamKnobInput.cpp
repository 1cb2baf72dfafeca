/*
 * Gives knob controls common rules for step sizes, resets and key recognition. Everything is read
 * from the control or the event at each call, so no state is kept here.
 */
#include "Vela/DataModel/GUIWidgets/ParamKnobInput.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

namespace Vela::DataModel::GUIWidgets
{
double GetFineModeScale(Controls::IParamControl const& control)
{
    int const factor = control.GetFineModeFactor();
    // A factor of 4 gives 0.25. The factor is tested before the division, so 0 never reaches it.
    return control.IsFineMode() && factor > 0 ? 1.0 / factor : 1.0;
}

double GetParamKnobIncrement(Controls::IParamControl const& control, double units, double pixelRange)
{
    // Positive counts move by whole positions, without the fine-mode scale: with 11 positions one
    // unit is 0.1. Other counts use the pixel range: 2 units over 100 pixels at a fine factor of 4
    // give 0.005.
    double const positions = control.GetZoomedStepsCountReal();
    if (positions > 0.0)
        // One position (a skin's image count of 1, an integer parameter whose minimum is its
        // maximum) would divide by zero and send the knob to an end, or NaN for 0 units.
        return positions > 1.0 ? units / (positions - 1.0) : 0.0;
    if (pixelRange == 0.0)
        return 0.0;
    return units / pixelRange * GetFineModeScale(control);
}

void ResetInOneCapture(std::vector<Controls::IParamControl*> const& controls)
{
    // Three passes, because in a single loop the first capture would end before the second control
    // was reset.
    for (Controls::IParamControl* control : controls)
        control->BeginCapture();
    for (Controls::IParamControl* control : controls)
        control->ResetToDefault();
    for (Controls::IParamControl* control : controls)
        control->EndCapture();
}

bool IsParamKnobKey(GUI::IKeyEvent const& event)
{
    using namespace GUI::OSXGUIUtils;
    // Arrows and page keys are recognised by key code, the rest by the character typed.
    switch (event.GetKeyCode())
    {
    case kKeyUp:
    case kKeyDown:
    case kKeyLeft:
    case kKeyRight:
    case kKeyPageUp:
    case kKeyPageDown:
        return true;
    default:
        break;
    }
    switch (event.GetCharacter())
    {
    case '+':
    case '-':
    case 'd':
    case 'D':
        return true;
    default:
        return IsFineEditKey(event);
    }
}

bool IsFineEditKey(GUI::IKeyEvent const& event)
{
    return event.GetCharacter() == 'e' || event.GetCharacter() == 'E';
}
}
