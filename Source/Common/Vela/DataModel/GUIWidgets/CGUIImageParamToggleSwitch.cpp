/*
 * Wires an image switch: the input handler gets the control and the pushable state, the drawer
 * only the state.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(Controls::CParamObject& param)
    : m_Control(param)
    , m_PushableState(*this)
    , m_Graphics(m_PushableState)
    , m_UserControl(&CLightWidget::GetMouseTarget(), &CLightWidget::GetKeyboardTarget(), m_Control, m_PushableState)
{
    SetFocusOnHover(true);
    m_Control.SetStepsCount(2);
    ConnectDrawer();
}

CGUIImageParamToggleSwitch::~CGUIImageParamToggleSwitch()
{
    // Comes before the members are destroyed, since the drawer is one of them.
    DisconnectDrawer();
}
}
