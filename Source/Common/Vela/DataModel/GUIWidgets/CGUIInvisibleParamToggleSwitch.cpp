/*
 * Sets up a switch without a picture: mouse and keyboard reach one handler, which uses the control
 * and the pushable state.
 */
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamToggleSwitch.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(Controls::CParamObject& param)
    : m_Control(param)
    , m_PushableState(*this)
    , m_UserControl(&CLightWidget::GetMouseTarget(), &CLightWidget::GetKeyboardTarget(), m_Control, m_PushableState)
{
    SetFocusOnHover(true);
    m_Control.SetStepsCount(2);
    ConnectDrawer();
}

CGUIInvisibleParamToggleSwitch::~CGUIInvisibleParamToggleSwitch()
{
    // The drawer is a member, so it is disconnected while still alive.
    DisconnectDrawer();
}
}
