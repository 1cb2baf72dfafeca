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
namespace InactiveWidget
{
// The look of a read-only image widget; the skins name one image per value.
enum EStateValue : int
{
    kInactive = 0,
    kActive = 1,
};
}

// Whether a light widget is enabled, as an observable value for widgets that have no hover,
// focus or pushed look. The widget that embeds it destroys it before the light widget base.
// Thread: GUI.
class CInactiveWidgetState : public Core::TValue<InactiveWidget::EStateValue, Core::CEventProvider>,
                             public Core::IUpdate
{
public:
    // Follows the widget's own state from now on and takes its first value from it.
    explicit CInactiveWidgetState(GUI::ILightWidget& widget);

    // Active while the widget is enabled; hover and focus changes reach here too, and since
    // the value then stays, nobody hears of them.
    void Update() override;

    CInactiveWidgetState(CInactiveWidgetState const&) = delete;
    CInactiveWidgetState& operator=(CInactiveWidgetState const&) = delete;

private:
    Core::TCommand<CInactiveWidgetState> m_UpdateCommand{&CInactiveWidgetState::Update, this};
    Core::CSubscription m_UpdateSubscription;
    GUI::ILightWidget& m_Widget;
};
}
