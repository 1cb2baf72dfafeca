#include "Vela/DataModel/GUIWidgets/CInactiveWidgetState.h"

#include "Vela/GUI/ILightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
CInactiveWidgetState::CInactiveWidgetState(GUI::ILightWidget& widget)
    : TValue(InactiveWidget::kActive)
    , m_Widget(widget)
{
    m_Widget.GetState().GetValueChangedEventProvider().AddCommand(&m_UpdateCommand);
    Update();
}

CInactiveWidgetState::~CInactiveWidgetState()
{
    m_Widget.GetState().GetValueChangedEventProvider().RemoveCommand(&m_UpdateCommand);
}

void CInactiveWidgetState::Update()
{
    SetValue(m_Widget.IsEnabled() ? InactiveWidget::kActive : InactiveWidget::kInactive);
}
}
