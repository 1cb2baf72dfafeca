/*
 * Turns key events into edits of one parameter control. A key down sets fine mode, begins a
 * capture and moves the position; the key up ends the capture. Key codes are matched first, and
 * characters only when no code fits. Fine mode is set before any step because the size of the step
 * is read from the control.
 */
#include "Vela/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/GUIWidgets/ParamFineEditDialogs.h"
#include "Vela/DataModel/GUIWidgets/ParamKnobInput.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/LightWidgetGeometry.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

namespace Vela::DataModel::GUIWidgets
{
using namespace GUI::OSXGUIUtils;

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget,
                                                     Controls::IParamControl& control)
    : CKeyboardTarget(next)
    , m_Control(control)
    , m_Widget(widget)
{
}

CParamKnobKeyboardControl::~CParamKnobKeyboardControl() = default;

double CParamKnobKeyboardControl::GetStep() const
{
    return GetParamKnobIncrement(m_Control, 1.0, m_PixelRange);
}

void CParamKnobKeyboardControl::OnKeyDown(GUI::IKeyEvent const& event)
{
    // Many keyboards need Shift to type "+" (or "-"): it must not make that key's step finer
    // than the other one's.
    bool const signKey = event.GetCharacter() == '+' || event.GetCharacter() == '-';
    m_Control.SetFineMode(event.IsModifierDown(kModifierShift) && !signKey);
    // The repeat count multiplies the step: a count of 2 moves an arrow key by 2 steps, and Page
    // Up with a page factor of 10 by 20.
    double const count = event.GetRepeatCount();
    // "+" and "-" follow the value, which runs against the position on a reversed axis.
    double const valueward = m_Control.IsReversed() ? -count : count;
    switch (event.GetKeyCode())
    {
    case kKeyUp:
    case kKeyRight:
        Step(count);
        break;
    case kKeyDown:
    case kKeyLeft:
        Step(-count);
        break;
    case kKeyPageUp:
        Step(count * m_Control.GetPageStepFactor());
        break;
    case kKeyPageDown:
        Step(-count * m_Control.GetPageStepFactor());
        break;
    default:
        switch (event.GetCharacter())
        {
        case '+':
            Step(valueward);
            break;
        case '-':
            Step(-valueward);
            break;
        case 'd':
        case 'D':
            ResetInOneCapture({&m_Control});
            break;
        default:
            if (IsFineEditKey(event))
            {
                // Destroys the old dialog before the new one is made; assignment alone would have
                // both open for a moment.
                m_FineEditDialog.reset();
                m_FineEditDialog =
                    OpenParamFineEditDialog(m_Control, m_Widget, GUI::GetLightWidgetScreenPosition(m_Widget));
            }
            break;
        }
        break;
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CParamKnobKeyboardControl::OnKeyUp(GUI::IKeyEvent const& event)
{
    m_Control.SetFineMode(event.IsModifierDown(kModifierShift));
    // The fine-edit key began no capture, so its release must not end one that another key still
    // holds.
    if (WantsKey(event) && !IsFineEditKey(event))
        m_Control.EndCapture();
    CKeyboardTarget::OnKeyUp(event);
}

bool CParamKnobKeyboardControl::WantsKey(GUI::IKeyEvent const& event)
{
    return event.GetKeyCode() == kKeyShift || IsParamKnobKey(event) || CKeyboardTarget::WantsKey(event);
}

// Runs again at each repeated key down, so several BeginCapture calls can come before the single
// EndCapture of the key up. The position is read afresh each time, and the steps add up.
void CParamKnobKeyboardControl::Step(double steps)
{
    m_Control.BeginCapture();
    m_Control.SetPosition(m_Control.GetPosition() + GetParamKnobIncrement(m_Control, steps, m_PixelRange));
}
}
