/*
 * Joins three parameter controls to a thumb drawer and to mouse and keyboard input, and keeps the
 * input's pixel ranges equal to the thumb's travel.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageParamJoystick.h"

namespace Vela::DataModel::GUIWidgets
{
// The input controls get the base's targets through qualified calls, since the overrides would
// return the controls being built.
CGUIImageParamJoystick::CGUIImageParamJoystick(Controls::CParamObject& x, Controls::CParamObject& y,
                                               Controls::CParamObject& z)
    : m_XControl(x)
    , m_YControl(y)
    , m_ZControl(z)
    , m_PushableState(*this)
    , m_Graphics(m_PushableState, m_XControl, m_YControl)
    , m_MouseControl(&CLightWidget::GetMouseTarget(), *this, m_XControl, m_YControl, m_ZControl)
    , m_KeyboardControl(&CLightWidget::GetKeyboardTarget(), *this, m_XControl, m_YControl, m_ZControl)
{
    ConnectDrawer();
    // Size and margins both determine the travel, so either event runs UpdatePixelRanges.
    m_Subscriptions.emplace_back(&m_Graphics.GetSizeChangedEvent(), &m_RangeCommand);
    m_Subscriptions.emplace_back(&m_Graphics.GetMarginsChangedEvent(), &m_RangeCommand);
    SetFocusOnHover(true);
}

CGUIImageParamJoystick::~CGUIImageParamJoystick()
{
    DisconnectDrawer();
}

void CGUIImageParamJoystick::SetZParamEnabled(bool enabled)
{
    m_MouseControl.SetZParamEnabled(enabled);
    m_KeyboardControl.SetZParamEnabled(enabled);
}

// Mouse and keyboard hold separate ranges, so both are set here to stay in step.
void CGUIImageParamJoystick::UpdatePixelRanges()
{
    double const x = m_Graphics.GetTravelWidth();
    double const y = m_Graphics.GetTravelHeight();
    m_MouseControl.SetXPixelRange(x);
    m_MouseControl.SetYPixelRange(y);
    m_KeyboardControl.SetXPixelRange(x);
    m_KeyboardControl.SetYPixelRange(y);
}
}
