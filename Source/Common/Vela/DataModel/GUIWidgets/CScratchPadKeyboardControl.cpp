/*
 * Turns key presses into position steps on three parameter controls. A press sets the fine mode
 * from Shift, picks an action by key code or else by character, and then passes the event on. A
 * step leaves its axis's capture open, so the repeats of a held key fall into one capture until a
 * key release ends it.
 */
#include "Vela/DataModel/GUIWidgets/CScratchPadKeyboardControl.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/GUIWidgets/ParamKnobInput.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/LightWidgetGeometry.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "Vela/Graphics/I2DGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
using namespace GUI::OSXGUIUtils;

namespace
{
// Begins the axis's capture and moves it by that many key steps (none on a one-position axis).
void Step(Controls::IParamControl& control, double steps, double pixelRange)
{
    // The capture is still open on return; OnKeyUp ends it.
    control.BeginCapture();
    control.SetPosition(control.GetPosition() + GetParamKnobIncrement(control, steps, pixelRange));
}
}

CScratchPadKeyboardControl::CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget,
                                                       Controls::IParamControl& x, Controls::IParamControl& y,
                                                       Controls::IParamControl& z)
    : CKeyboardTarget(next)
    , CScratchPadAxes(widget, x, y, z)
{
}

CScratchPadKeyboardControl::~CScratchPadKeyboardControl() = default;

void CScratchPadKeyboardControl::SetFineMode(bool on)
{
    m_X.SetFineMode(on);
    m_Y.SetFineMode(on);
    m_Z.SetFineMode(on);
}

void CScratchPadKeyboardControl::OnKeyDown(GUI::IKeyEvent const& event)
{
    // Set ahead of the switch, so the mode is already in force when a step asks for its increment.
    SetFineMode(event.IsModifierDown(kModifierShift));
    double const count = event.GetRepeatCount();
    // "+" and "-" follow Z's value, which runs against the position on a reversed axis.
    double const valueward = m_Z.IsReversed() ? -count : count;
    switch (event.GetKeyCode())
    {
    case kKeyUp:
        Step(m_Y, count, GetYPixelRange());
        break;
    case kKeyDown:
        Step(m_Y, -count, GetYPixelRange());
        break;
    case kKeyLeft:
        Step(m_X, -count, GetXPixelRange());
        break;
    case kKeyRight:
        Step(m_X, count, GetXPixelRange());
        break;
    case kKeyPageUp:
        // The page keys scale the count by Y's own factor: a repeat count of 2 and a factor of 5
        // ask for 10 steps.
        Step(m_Y, count * m_Y.GetPageStepFactor(), GetYPixelRange());
        break;
    case kKeyPageDown:
        Step(m_Y, -count * m_Y.GetPageStepFactor(), GetYPixelRange());
        break;
    default:
        switch (event.GetCharacter())
        {
        case '+':
            // On a reversed Z with a repeat count of 2, valueward is -2, so "+" lowers the
            // position by two steps and "-" raises it by two.
            Step(m_Z, valueward, GetZPixelRange());
            break;
        case '-':
            Step(m_Z, -valueward, GetZPixelRange());
            break;
        case 'd':
        case 'D':
            ResetInOneCapture({&m_X, &m_Y, &m_Z});
            break;
        default:
            if (IsFineEditKey(event))
            {
                Core::C2DPoint point = GUI::GetLightWidgetScreenPosition(m_Widget);
                Graphics::I2DGraphics const* const drawer = m_Widget.GetDrawer();
                // The point starts at the widget's screen position, and an 80 by 60 drawer moves
                // it by 40 and 30 to the centre. Without a drawer there is no size to halve, and
                // the dialog opens at the widget's position itself.
                if (drawer != nullptr)
                    point += Core::C2DVector(drawer->GetSize().GetWidth() / 2, drawer->GetSize().GetHeight() / 2);
                OpenZFineEditDialog(point);
            }
            break;
        }
        break;
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CScratchPadKeyboardControl::OnKeyUp(GUI::IKeyEvent const& event)
{
    // The fine-edit key begins no capture on its way down, so its release ends none.
    if (IsParamKnobKey(event) && !IsFineEditKey(event))
    {
        m_X.EndCapture();
        m_Y.EndCapture();
        m_Z.EndCapture();
    }
    // Reads Shift as it stands at this release: an arrow let go while Shift is still held leaves
    // fine mode on.
    SetFineMode(event.IsModifierDown(kModifierShift));
    CKeyboardTarget::OnKeyUp(event);
}

bool CScratchPadKeyboardControl::WantsKey(GUI::IKeyEvent const& event)
{
    // IsParamKnobKey decides both whether a key is claimed here and whether its release ends the
    // captures, so a new stepping key in OnKeyDown must be known to it too.
    return IsParamKnobKey(event) || CKeyboardTarget::WantsKey(event);
}
}
