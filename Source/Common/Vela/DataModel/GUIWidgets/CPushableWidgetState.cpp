/*
 * Reduces the widget's enabled, hover and focus queries and the pushed flag to one state value;
 * the constructor and a changed flag share the same recomputation.
 */
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"

namespace Vela::DataModel::GUIWidgets
{
using namespace PushableWidget;

CPushableWidgetState::CPushableWidgetState(GUI::ILightWidget& widget)
    : TWidgetStateValue(widget, kNormal)
{
    // The base starts at kNormal, so a widget that is already disabled gets its right value here.
    Update();
}

void CPushableWidgetState::Update()
{
    EStateValue state = kNormal;
    if (!GetWidget().IsEnabled())
        state = kDisabled;
    else if (m_Pushed)
        state = kPushed;
    else if (GetWidget().IsMouseOver())
        state = kMouseOver;
    else if (GetWidget().HasFocus())
        state = kFocused;
    SetValue(state);
}

void CPushableWidgetState::SetPushed(bool pushed)
{
    if (pushed == m_Pushed)
        return;
    m_Pushed = pushed;
    Update();
}
}
