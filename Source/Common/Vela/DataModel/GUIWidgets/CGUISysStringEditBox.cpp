/*
 * Edits a string through the held object, with notify-on-change set.
 */
#include "Vela/DataModel/GUIWidgets/CGUISysStringEditBox.h"

namespace Vela::DataModel::GUIWidgets
{
CGUISysStringEditBox::CGUISysStringEditBox(Controls::CStringObject& string)
    : TRefHolder(string)
    , CTextEditBoxBase(GetHeld())
{
    SetNotifyOnChange(true);
}
}
