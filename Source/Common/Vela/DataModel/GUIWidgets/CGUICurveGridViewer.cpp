/*
 * Ties the grid drawer to its widget; the drawer reads both axis configurations from the widget's
 * own curve viewer.
 */
#include "Vela/DataModel/GUIWidgets/CGUICurveGridViewer.h"

namespace Vela::DataModel::GUIWidgets
{
CGUICurveGridViewer::CGUICurveGridViewer(Controls::CConstCurveObject& curve)
    : m_Viewer(curve)
{
    ConnectDrawer();
    SetBehaviorFlag(false);
}

CGUICurveGridViewer::~CGUICurveGridViewer()
{
    DisconnectDrawer();
}

Graphics::I2DGraphics* CGUICurveGridViewer::GetDrawer()
{
    return &m_Graphics;
}
}
