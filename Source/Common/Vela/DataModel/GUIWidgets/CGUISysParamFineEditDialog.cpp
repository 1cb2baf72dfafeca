#include "Vela/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"

#include "Vela/DataModel/Controls/IParamViewer.h"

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

bool CGUISysParamFineEditDialog::AcceptsText(char const* text)
{
    return m_EditBox.GetTextControl().Reads(text);
}

void CGUISysParamFineEditDialog::ReconnectParam()
{
    m_EditBox.GetTextControl().Connect(m_Control.GetParam());
}
}
