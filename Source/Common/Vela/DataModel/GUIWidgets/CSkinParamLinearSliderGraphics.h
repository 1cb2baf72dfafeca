#pragma once

#include "Vela/DataModel/GUIWidgets/TGUISkinParamLinearMeterGraphics.h"
#include "Vela/GUI/IWidgetBase.h"

namespace Vela::DataModel::GUIWidgets
{
// The linear slider's course and thumb: one image per widget state (disabled, normal,
// focused, mouse over) in each catalog, shown as the state is.
// Thread: GUI.
class CSkinParamLinearSliderGraphics
    : public TGUISkinParamLinearMeterGraphics<GUI::IWidgetBase::EWidgetState, 4, GUI::IWidgetBase::EWidgetState>
{
public:
    using TGUISkinParamLinearMeterGraphics::TGUISkinParamLinearMeterGraphics;

    GUI::IWidgetBase::EWidgetState MapState(GUI::IWidgetBase::EWidgetState state) const override;
};
}
