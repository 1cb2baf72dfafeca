/*
 * Reduces the widget's states to two looks: disabled maps to inactive, any other to active.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageParamLinearMeterGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
InactiveWidget::EStateValue CGUIImageParamLinearMeterGraphics::MapState(GUI::IWidgetBase::EWidgetState state) const
{
    return state == GUI::IWidgetBase::kDisabled ? InactiveWidget::kInactive : InactiveWidget::kActive;
}
}
