/*
 * Builds the held viewer on the string first, because the tooltip base takes that viewer in its
 * own constructor.
 */
#include "Vela/DataModel/GUIWidgets/CGUISysStringTooltip.h"

namespace Vela::DataModel::GUIWidgets
{
CGUISysStringTooltip::CGUISysStringTooltip(Controls::CConstStringObject& string, bool)
    : TRefHolder(string)
    , CTooltipBase(GetHeld())
{
}
}
