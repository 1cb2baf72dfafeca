/*
 * Wires one parameter control and one pushable state into both the drawer and the input handler.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageParamButton.h"

namespace Vela::DataModel::GUIWidgets
{
// The qualified calls pass the base's targets; the overrides would return m_UserControl itself.
CGUIImageParamButton::CGUIImageParamButton(Controls::CParamObject& param)
    : m_Control(param)
    , m_PushableState(*this)
    , m_Graphics(m_Control, m_PushableState)
    , m_UserControl(&CLightWidget::GetMouseTarget(), &CLightWidget::GetKeyboardTarget(), *this, m_Control,
                    m_PushableState)
{
    SetFocusOnHover(true);
    ConnectDrawer();
}

CGUIImageParamButton::~CGUIImageParamButton()
{
    DisconnectDrawer();
}
}
