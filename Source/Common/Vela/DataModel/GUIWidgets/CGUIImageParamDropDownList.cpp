/*
 * Instantiates the list template once, for the header's extern declaration.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageParamDropDownList.h"

namespace Vela::DataModel::GUIWidgets
{
template class TGUIParamDropDownList<CGUIImageActionButton>;
}
