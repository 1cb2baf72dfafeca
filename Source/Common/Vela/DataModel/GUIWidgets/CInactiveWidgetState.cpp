/*
 * Maps the widget's enabled flag to one of two look values, at construction and again at each
 * Update.
 */
#include "Vela/DataModel/GUIWidgets/CInactiveWidgetState.h"

namespace Vela::DataModel::GUIWidgets
{
CInactiveWidgetState::CInactiveWidgetState(GUI::ILightWidget& widget)
    : TWidgetStateValue(widget, InactiveWidget::kActive)
{
    Update();
}

void CInactiveWidgetState::Update()
{
    SetValue(GetWidget().IsEnabled() ? InactiveWidget::kActive : InactiveWidget::kInactive);
}
}
