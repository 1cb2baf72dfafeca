#pragma once

#include "Vela/DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "Vela/DataModel/GUIWidgets/TGUIParamDropDownList.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's image menu button on a parameter, drawn as an image action button.
using CGUIImageParamDropDownList = TGUIParamDropDownList<CGUIImageActionButton>;
extern template class TGUIParamDropDownList<CGUIImageActionButton>;
}
