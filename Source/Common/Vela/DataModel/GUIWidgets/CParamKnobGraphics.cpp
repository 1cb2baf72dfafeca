/*
 * Sets up the film-strip base with kStripCount strips of one frame each, so only the state changes
 * the picture.
 */
#include "Vela/DataModel/GUIWidgets/CParamKnobGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
CParamKnobGraphics::CParamKnobGraphics(Controls::IParamViewer& viewer,
                                       Core::TIConstValue<PushableWidget::EStateValue>& state)
    : TParamFilmStripGraphics(viewer, state, kStripCount, 1)
{
}
}
