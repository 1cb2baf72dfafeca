/*
 * The holder base comes first because the tooltip base takes its viewer.
 */
#include "Vela/DataModel/GUIWidgets/CGUISysParamTooltip.h"

namespace Vela::DataModel::GUIWidgets
{
CGUISysParamTooltip::CGUISysParamTooltip(Controls::CConstParamObject& param, bool)
    : TRefHolder(param)
    , CTooltipBase(GetHeld())
{
}
}
