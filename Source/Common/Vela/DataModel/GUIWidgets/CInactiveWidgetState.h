#pragma once

#include "Vela/DataModel/GUIWidgets/TWidgetStateValue.h"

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

// Whether a light widget is enabled, the look of widgets that have no hover, focus or pushed
// look.
// Thread: GUI.
class CInactiveWidgetState : public TWidgetStateValue<InactiveWidget::EStateValue>
{
public:
    // Follows the widget's own state from now on and takes its first value from it.
    explicit CInactiveWidgetState(GUI::ILightWidget& widget);

    // Active while the widget is enabled; hover and focus changes reach here too, and since
    // the value then stays, nobody hears of them.
    void Update() override;
};
}
