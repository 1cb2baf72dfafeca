/*
 * Connects the drawer once both viewers and the drawer are built, and disconnects it before any of
 * them is destroyed.
 */
#include "Vela/DataModel/GUIWidgets/CXYCurvesViewer.h"

namespace Vela::DataModel::GUIWidgets
{
CXYCurvesViewer::CXYCurvesViewer(Controls::CConstCurveObject& xCurve, Controls::CConstCurveObject& yCurve)
    : m_XViewer(xCurve)
    , m_YViewer(yCurve)
{
    ConnectDrawer();
    SetBehaviorFlag(false);
}

CXYCurvesViewer::~CXYCurvesViewer()
{
    DisconnectDrawer();
}

Graphics::I2DGraphics* CXYCurvesViewer::GetDrawer()
{
    return &m_Graphics;
}
}
