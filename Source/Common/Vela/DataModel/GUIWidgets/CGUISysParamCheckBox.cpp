#include "Vela/DataModel/GUIWidgets/CGUISysParamCheckBox.h"

namespace Vela::DataModel::GUIWidgets
{
CGUISysParamCheckBox::CGUISysParamCheckBox(Controls::CParamObject& param)
    : m_Control(param)
{
    m_InvalidateSubscription.Subscribe(&m_Control.GetPositionChangedEventProvider(), &m_InvalidateCommand);
}

void CGUISysParamCheckBox::Invalidate()
{
    bool const checked = m_Control.GetPosition() > 0.5;
    if (IsChecked() != checked)
        SetChecked(checked);
    CCheckBoxBase::Invalidate();
}

void CGUISysParamCheckBox::WriteState()
{
    m_Control.BeginCapture();
    // The unchanged position first, so that the gesture opens on the value it started from.
    m_Control.SetPosition(m_Control.GetPosition());
    m_Control.SetPosition(IsChecked() ? 1.0 : 0.0);
    m_Control.EndCapture();
}
}
