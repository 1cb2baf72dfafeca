#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"

#include "Vela/GUI/ILightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
using namespace PushableWidget;

CPushableWidgetState::CPushableWidgetState(GUI::ILightWidget& widget)
    : TValue(kNormal)
    , m_Widget(widget)
{
    m_UpdateSubscription.Subscribe(&m_Widget.GetState().GetValueChangedEventProvider(), &m_UpdateCommand);
    Update();
}

void CPushableWidgetState::Update()
{
    EStateValue state = kNormal;
    if (!m_Widget.IsEnabled())
        state = kDisabled;
    else if (m_Pushed)
        state = kPushed;
    else if (m_Widget.IsMouseOver())
        state = kMouseOver;
    else if (m_Widget.HasFocus())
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
