#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IUpdate.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Core/TValue.h"
#include "Vela/GUI/ILightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// A look of a light widget as an observable value that follows the widget's own state: each
// change of that state runs Update, which the derived look defines; listeners hear only of a
// real change of the value. The widget that embeds it destroys it before the light widget base.
// State: the enumeration of the looks, whose values the skins name one image each.
// Thread: GUI.
template <class State>
class TWidgetStateValue : public Core::TValue<State, Core::CEventProvider>, public Core::IUpdate
{
public:
    TWidgetStateValue(TWidgetStateValue const&) = delete;
    TWidgetStateValue& operator=(TWidgetStateValue const&) = delete;

protected:
    // Follows the widget from now on; the derived constructor computes the first value.
    TWidgetStateValue(GUI::ILightWidget& widget, State initial)
        : Core::TValue<State, Core::CEventProvider>(initial)
        , m_Widget(widget)
    {
        m_UpdateSubscription.Subscribe(&m_Widget.GetState().GetValueChangedEventProvider(), &m_UpdateCommand);
    }
    ~TWidgetStateValue() override = default;

    GUI::ILightWidget const& GetWidget() const { return m_Widget; }

private:
    GUI::ILightWidget& m_Widget;
    Core::TCommand<TWidgetStateValue> m_UpdateCommand{&TWidgetStateValue::Update, this};
    Core::CSubscription m_UpdateSubscription;
};
}
