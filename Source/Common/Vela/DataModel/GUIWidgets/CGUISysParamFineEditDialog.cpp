/*
 * Supplies the base dialog with the parameter's gesture, its name and the verdict on a typed text.
 * The box's text control gives that verdict, and it is reconnected when the control's parameter
 * information changes, so a text is judged against the present parameter.
 */
#include "Vela/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/Objects/CEnumToText.h"

#include <cstring>

namespace Vela::DataModel::GUIWidgets
{
CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& control)
    : m_EditBox(control.GetParam())
    , m_Control(control)
{
    m_ReconnectSubscription.Subscribe(&m_Control.GetParamInfoChangedEventProvider(), &m_ReconnectCommand);
}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
    // Closing ends the gesture through GetEditedCapture, which the base destructor could no longer
    // reach in this class.
    Release();
}

Core::ICapture& CGUISysParamFineEditDialog::GetEditedCapture()
{
    return m_Control;
}

char const* CGUISysParamFineEditDialog::GetEditedName()
{
    return m_Control.GetParamInfo().GetName();
}

char const* CGUISysParamFineEditDialog::GetRefusal(char const* text)
{
    if (m_EditBox.GetTextControl().Reads(text))
        return nullptr;
    if (text[std::strspn(text, " ")] == '\0')
        return "Type a value.";
    // A parameter of named values takes their names: "Type Sine or Triangle."
    auto const* const names = dynamic_cast<Objects::CEnumToText const*>(m_Control.GetParamInfo().GetValueToText());
    int const count = names != nullptr ? names->GetItemCount() : 0;
    if (count == 0)
        return "Type a number, with a point for decimals.";
    m_Refusal = "Type ";
    for (int index = 0; index < count; ++index)
    {
        // Names A, B and C give "Type A, B or C."; two give "Type A or B."
        if (index > 0)
            m_Refusal += index + 1 == count ? " or " : ", ";
        m_Refusal += names->GetItem(index);
    }
    m_Refusal += ".";
    // Built in a member so that the pointer outlives this call; the next such refusal overwrites
    // it.
    return m_Refusal.c_str();
}

void CGUISysParamFineEditDialog::ReconnectParam()
{
    m_EditBox.GetTextControl().Connect(m_Control.GetParam());
}
}
