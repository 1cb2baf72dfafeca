/*
 * Gives one input handler both the mouse and the keyboard, working on the parameter control and a
 * pushed state that no drawer reads.
 */
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIInvisibleParamButton::CGUIInvisibleParamButton(Controls::CParamObject& param)
    : m_Control(param)
    , m_PushableState(*this)
    , m_UserControl(&CLightWidget::GetMouseTarget(), &CLightWidget::GetKeyboardTarget(), *this, m_Control,
                    m_PushableState)
{
    SetFocusOnHover(true);
    ConnectDrawer();
}

CGUIInvisibleParamButton::~CGUIInvisibleParamButton()
{
    DisconnectDrawer();
}
}
