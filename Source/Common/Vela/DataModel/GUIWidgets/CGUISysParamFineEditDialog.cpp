#include "Vela/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"

#include "Vela/DataModel/Controls/IParamViewer.h"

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
    return "Type a number, with a point for decimals.";
}

void CGUISysParamFineEditDialog::ReconnectParam()
{
    m_EditBox.GetTextControl().Connect(m_Control.GetParam());
}
}
