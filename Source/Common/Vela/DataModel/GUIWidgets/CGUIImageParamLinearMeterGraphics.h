#pragma once

#include "Vela/DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "Vela/DataModel/GUIWidgets/TGUISkinParamLinearMeterGraphics.h"
#include "Vela/GUI/IWidgetBase.h"

namespace Vela::DataModel::GUIWidgets
{
// The linear meter's bar and marker: an inactive and an active image in each catalog, the
// active one for every state of an enabled widget.
// Thread: GUI.
class CGUIImageParamLinearMeterGraphics
    : public TGUISkinParamLinearMeterGraphics<InactiveWidget::EStateValue, 2, GUI::IWidgetBase::EWidgetState>
{
public:
    using TGUISkinParamLinearMeterGraphics::TGUISkinParamLinearMeterGraphics;

    // Disabled is inactive; normal, focused and mouse over look alike.
    InactiveWidget::EStateValue MapState(GUI::IWidgetBase::EWidgetState state) const override;
};
}
