/*
 * Builds the text control in the first base, because the second takes it.
 */
#include "Vela/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"

namespace Vela::DataModel::GUIWidgets
{
CGUISysParamTextEditBox::CGUISysParamTextEditBox(Controls::CParamObject& param)
    : TRefHolder(param)
    , CTextEditBoxBase(GetHeld())
{
    SetNotifyOnChange(false);
}
}
