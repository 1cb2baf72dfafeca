#include "Vela/DataModel/GUIWidgets/CGUIImageActionButton.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIImageActionButton::CGUIImageActionButton(Objects::IConstAction& action)
    : m_Control(action)
    , m_PushableState(*this)
    , m_Graphics(m_PushableState)
    , m_UserControl(&CLightWidget::GetMouseTarget(), &CLightWidget::GetKeyboardTarget(), *this, m_Control,
                    m_PushableState)
{
    ConnectDrawer();
    SetFocusOnHover(true);
    m_EnableSubscription.Subscribe(&m_Control.GetEnableChangedEventProvider(), &m_EnableCommand);
    OnActionEnableChanged();
}

CGUIImageActionButton::~CGUIImageActionButton()
{
    DisconnectDrawer();
}

void CGUIImageActionButton::OnActionEnableChanged()
{
    SetEnabled(m_Control.IsEnabled());
}
}
