/*
 * Keeps the references that the scratch pad's input handlers share and replaces the Z dialog on
 * request.
 */
#include "Vela/DataModel/GUIWidgets/CScratchPadAxes.h"

namespace Vela::DataModel::GUIWidgets
{
CScratchPadAxes::CScratchPadAxes(GUI::ILightWidget& widget, Controls::IParamControl& x, Controls::IParamControl& y,
                                 Controls::IParamControl& z)
    : m_Widget(widget)
    , m_X(x)
    , m_Y(y)
    , m_Z(z)
{
}

CScratchPadAxes::~CScratchPadAxes() = default;

void CScratchPadAxes::OpenZFineEditDialog(Core::C2DPoint const& screenPoint)
{
    if (!m_ZParamEnabled)
        return;
    // Destroys the old dialog first; the assignment alone would open the new one while the old
    // still existed.
    m_FineEditDialog.reset();
    m_FineEditDialog = OpenParamFineEditDialog(m_Z, m_Widget, screenPoint);
}
}
