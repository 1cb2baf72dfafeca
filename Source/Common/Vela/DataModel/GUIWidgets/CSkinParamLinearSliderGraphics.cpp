/*
 * Gives each widget state its own image by mapping it to itself.
 */
#include "Vela/DataModel/GUIWidgets/CSkinParamLinearSliderGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
GUI::IWidgetBase::EWidgetState CSkinParamLinearSliderGraphics::MapState(GUI::IWidgetBase::EWidgetState state) const
{
    return state;
}
}
