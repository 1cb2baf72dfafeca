/*
 * Supplies only the strip and frame counts; choosing the strip and the frame is inherited from the
 * film-strip base.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageParamMeterGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIImageParamMeterGraphics::CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer,
                                                         Core::TIConstValue<InactiveWidget::EStateValue>& state)
    : TParamFilmStripGraphics(viewer, state, kStripCount, 2)
{
}
}
