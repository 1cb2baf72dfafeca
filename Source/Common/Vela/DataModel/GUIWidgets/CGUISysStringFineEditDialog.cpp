/*
 * Builds the edit box on the borrowed string, answers with the name its string control reports,
 * and closes the window on destruction.
 */
#include "Vela/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"

namespace Vela::DataModel::GUIWidgets
{
CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Controls::CStringObject& string)
    : m_EditBox(string)
    , m_String(string)
{
}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog()
{
    // Done here because m_EditBox is destroyed before the base destructor runs.
    Release();
}

char const* CGUISysStringFineEditDialog::GetEditedName()
{
    return m_EditBox.GetStringControl().GetInfo().GetName();
}
}
