#pragma once

#include "Vela/DataModel/GUIWidgets/TWidgetStateValue.h"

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
// and before its drawer.
// Thread: GUI.
class CPushableWidgetState : public TWidgetStateValue<PushableWidget::EStateValue>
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

private:
    bool m_Pushed = false;
};
}
