#pragma once

#include "Vela/DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "Vela/DataModel/GUIWidgets/TParamFilmStripGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
// The drawer of the image meter: an inactive and an active film strip (state values 0 and
// 1), the strip chosen by the widget's inactive state and the frame by the parameter's
// position, as the knob's. The viewer and the state value belong to the widget, which
// outlives the drawer.
// Thread: GUI.
class CGUIImageParamMeterGraphics : public TParamFilmStripGraphics<InactiveWidget::EStateValue>
{
public:
    static int constexpr kStripCount = 2;

    // Two frames per strip; follows the viewer's position and the state value, and shows the
    // first frame at once.
    CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<InactiveWidget::EStateValue>& state);
};
}
