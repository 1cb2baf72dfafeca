/*
 * Holds the one explicit instantiation that the header's extern declaration relies on.
 */
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamDropDownList.h"

namespace Vela::DataModel::GUIWidgets
{
template class TGUIParamDropDownList<CGUIInvisibleActionButton>;
}
