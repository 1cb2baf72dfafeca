/*
 * Turns clicks and keys into steps and resets of one parameter. Presses and releases meet in
 * SetPushed, whose flag pairs each capture it begins with one end, and a release with step calls
 * Advance in between. Resets by the modifier or "d" bypass the flag and use a capture of their
 * own, while the right button holds one from its press to its release.
 */
#include "Vela/DataModel/GUIWidgets/CButtonUserControl.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/DataModel/GUIWidgets/ParamKnobInput.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include <cstdint>
#include <limits>

namespace Vela::DataModel::GUIWidgets
{
namespace
{
using namespace GUI::OSXGUIUtils;

// Toward zero, held inside the 32-bit range; NaN gives 0.
std::int32_t TruncateToInt32(double value)
{
    // Written as a negation so that NaN enters this branch too, where it is not below 0 and gives
    // 0. Converting NaN or a value outside the range would be undefined, so both are dealt with
    // before the cast.
    if (!(value > std::numeric_limits<std::int32_t>::min()))
        return value < 0.0 ? std::numeric_limits<std::int32_t>::min() : 0;
    if (value >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}
}

CButtonUserControl::CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeys,
                                       GUI::ILightWidget& widget, Controls::IParamControl& control,
                                       CPushableWidgetState& pushableState)
    : CPushButtonUserControl(nextMouse, nextKeys, pushableState)
    , m_Widget(widget)
    , m_Control(control)
{
}

void CButtonUserControl::SetPushed(bool pushed, bool step)
{
    // The flag rather than the shown state: a widget disabled while held shows state 0 and
    // must still close the capture its press opened.
    if (pushed == m_PushableState.IsPushed())
        return;
    if (pushed)
    {
        m_Control.BeginCapture();
    }
    else
    {
        // The step is made before the capture ends, so that it belongs to the capture its press
        // opened.
        if (step)
            Advance();
        m_Control.EndCapture();
    }
    m_PushableState.SetPushed(pushed);
}

void CButtonUserControl::Advance()
{
    auto const count = static_cast<float>(TruncateToInt32(m_Control.GetZoomedStepsCountReal()));
    // A continuous parameter (-1) or a single position has no next step.
    if (!(count > 1.0f))
        return;
    // Positions are multiples of 1 / last. With 5 steps last is 4: position 0.5 gives 2.5, cut to
    // 2, and the next is 3 / 4 = 0.75. At position 1 the nearest is 4, which is not below last, so
    // the parameter goes to 0 while looping and otherwise stays.
    float const last = count - 1.0f;
    auto const nearest = static_cast<std::int32_t>(static_cast<double>(last) * m_Control.GetPosition() + 0.5);
    if (last > static_cast<float>(nearest))
        m_Control.SetPosition(static_cast<double>(static_cast<float>(nearest + 1) / last));
    else if (m_Loop)
        m_Control.SetPosition(0.0);
}

void CButtonUserControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    m_Control.SetFineMode(event.IsModifierDown(kModifierShift));
    // A reset does not press, so the flag stays clear and SetPushed ignores a release that
    // follows; otherwise the release would step away from the default.
    if (event.IsModifierDown(m_ResetModifierKey))
        ResetInOneCapture({&m_Control});
    else
        SetPushed(true, true);
    CMouseTarget::OnLeftButtonDown(event);
}

void CButtonUserControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    m_Control.SetFineMode(event.IsModifierDown(kModifierShift));
    EndClick(m_Widget.IsMouseOver());
    CMouseTarget::OnLeftButtonUp(event);
}

void CButtonUserControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
    // Both handlers pass the event on themselves, so the next handlers get a button down, a button
    // up and then the double click.
    OnLeftButtonDown(event);
    OnLeftButtonUp(event);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CButtonUserControl::OnRightButtonDown(GUI::IMouseEvent const& event)
{
    // This capture does not touch the pushed flag; the right button up must follow to end it.
    m_Control.BeginCapture();
    m_Control.ResetToDefault();
    CMouseTarget::OnRightButtonDown(event);
}

void CButtonUserControl::OnRightButtonUp(GUI::IMouseEvent const& event)
{
    m_Control.EndCapture();
    CMouseTarget::OnRightButtonUp(event);
}

void CButtonUserControl::OnKeyDown(GUI::IKeyEvent const& event)
{
    // Push keys are excluded first, so one key down never both resets and presses. Only the
    // lower-case character matches.
    if (!IsPushKey(event) && event.GetCharacter() == 'd')
        ResetInOneCapture({&m_Control});
    CPushButtonUserControl::OnKeyDown(event);
}

bool CButtonUserControl::WantsKey(GUI::IKeyEvent const& event)
{
    // Must accept the same character that OnKeyDown resets on.
    return event.GetCharacter() == 'd' || CPushButtonUserControl::WantsKey(event);
}
}
