#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IUpdate.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Core/TValue.h"

namespace Vela::GUI
{
class ILightWidget;
}

namespace Vela::DataModel::GUIWidgets
{
namespace PushableWidget
{
// The look of an interactive image widget; the skins name one image per value.
enum EStateValue : int
{
    kDisabled = 0,
    kNormal = 1,
    kFocused = 2,
    kMouseOver = 3,
    kPushed = 4,
};
}

// Folds a light widget's enable, hover and focus state and a pushed flag into one observable
// value that the widget's drawer shows. The widget that embeds it builds it after its control
// and before its drawer, and destroys it before the light widget base.
// Thread: GUI.
class CPushableWidgetState : public Core::IUpdate,
                             public Core::TValue<PushableWidget::EStateValue, Core::CEventProvider>
{
public:
    // Follows the widget's own state from now on and computes the first value.
    explicit CPushableWidgetState(GUI::ILightWidget& widget);

    // Disabled wins over pushed, pushed over hover, hover over focus; listeners hear only of
    // a real change.
    void Update() override;
    // Recomputes the value when the flag changes.
    void SetPushed(bool pushed);
    bool IsPushed() const { return m_Pushed; }

    CPushableWidgetState(CPushableWidgetState const&) = delete;
    CPushableWidgetState& operator=(CPushableWidgetState const&) = delete;

private:
    Core::TCommand<CPushableWidgetState> m_UpdateCommand{&CPushableWidgetState::Update, this};
    Core::CSubscription m_UpdateSubscription;
    GUI::ILightWidget& m_Widget;
    bool m_Pushed = false;
};
}
