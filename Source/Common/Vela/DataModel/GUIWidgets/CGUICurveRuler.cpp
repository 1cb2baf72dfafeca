/*
 * Ties a ruler drawer to one axis of the widget's own curve viewer.
 */
#include "Vela/DataModel/GUIWidgets/CGUICurveRuler.h"

namespace Vela::DataModel::GUIWidgets
{
// m_Viewer is declared before m_Graphics, so the axis configuration exists when the drawer takes
// it.
CGUICurveRuler::CGUICurveRuler(Controls::CConstCurveObject& curve, bool yAxis)
    : m_Viewer(curve)
    , m_Graphics(yAxis ? m_Viewer.GetYAxisConfigBase() : m_Viewer.GetXAxisConfigBase())
{
    m_Graphics.SetOrientation(yAxis ? 1 : 0);
    SetBehaviorFlag(false);
    ConnectDrawer();
}

CGUICurveRuler::~CGUICurveRuler()
{
    DisconnectDrawer();
}

Graphics::I2DGraphics* CGUICurveRuler::GetDrawer()
{
    return &m_Graphics;
}
}
