#pragma once

#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/DataModel/GUIWidgets/TParamFilmStripGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
// The drawer of the image knob and the image parameter button: one film strip per pushable
// state value (0 to 4), the strip chosen by the state and its frame by the parameter's
// position. The viewer and the state value belong to the widget, which outlives the drawer.
// Thread: GUI.
class CParamKnobGraphics : public TParamFilmStripGraphics<PushableWidget::EStateValue>
{
public:
    static int constexpr kStripCount = 5;

    // One frame per strip; follows the viewer's position and the state value, and shows the
    // first frame at once.
    CParamKnobGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<PushableWidget::EStateValue>& state);
};
}
