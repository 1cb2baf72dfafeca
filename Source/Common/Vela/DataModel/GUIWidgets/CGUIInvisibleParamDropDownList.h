#pragma once

#include "Vela/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"
#include "Vela/DataModel/GUIWidgets/TGUIParamDropDownList.h"

namespace Vela::DataModel::GUIWidgets
{
// The image menu button's behaviour over an area that draws nothing, for a menu button painted
// in the skin's background.
using CGUIInvisibleParamDropDownList = TGUIParamDropDownList<CGUIInvisibleActionButton>;
extern template class TGUIParamDropDownList<CGUIInvisibleActionButton>;
}
