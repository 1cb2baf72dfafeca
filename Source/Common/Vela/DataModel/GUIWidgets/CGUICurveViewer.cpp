/*
 * Connects the curve drawer to the light widget on construction and disconnects it in the
 * destructor, before the members go.
 */
#include "Vela/DataModel/GUIWidgets/CGUICurveViewer.h"

namespace Vela::DataModel::GUIWidgets
{
CGUICurveViewer::CGUICurveViewer(Controls::CConstCurveObject& curve)
    : m_Viewer(curve)
{
    ConnectDrawer();
    SetBehaviorFlag(false);
}

CGUICurveViewer::~CGUICurveViewer()
{
    DisconnectDrawer();
}

Graphics::I2DGraphics* CGUICurveViewer::GetDrawer()
{
    return &m_Graphics;
}
}
