#include "Vela/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIInvisibleActionButton::CGUIInvisibleActionButton(Objects::IConstAction& action)
    : m_Control(action)
    , m_PushableState(*this)
    , m_UserControl(&CLightWidget::GetMouseTarget(), &CLightWidget::GetKeyboardTarget(), *this, m_Control,
                    m_PushableState)
{
    ConnectDrawer();
    SetFocusOnHover(true);
    m_EnableSubscription.Subscribe(&m_Control.GetEnableChangedEventProvider(), &m_EnableCommand);
    OnActionEnableChanged();
}

CGUIInvisibleActionButton::~CGUIInvisibleActionButton()
{
    DisconnectDrawer();
}

void CGUIInvisibleActionButton::OnActionEnableChanged()
{
    SetEnabled(m_Control.IsEnabled());
}
}
