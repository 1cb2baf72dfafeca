#include "Vela/DataModel/GUIWidgets/CInactiveWidgetState.h"

#include "Vela/GUI/ILightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
CInactiveWidgetState::CInactiveWidgetState(GUI::ILightWidget& widget)
    : TValue(InactiveWidget::kActive)
    , m_Widget(widget)
{
    m_UpdateSubscription.Subscribe(&m_Widget.GetState().GetValueChangedEventProvider(), &m_UpdateCommand);
    Update();
}

void CInactiveWidgetState::Update()
{
    SetValue(m_Widget.IsEnabled() ? InactiveWidget::kActive : InactiveWidget::kInactive);
}
}
