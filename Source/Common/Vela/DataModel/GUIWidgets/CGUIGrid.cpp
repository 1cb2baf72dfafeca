/*
 * Builds the two axis configurations before the drawer that takes them, and keeps that drawer
 * connected for the widget's life.
 */
#include "Vela/DataModel/GUIWidgets/CGUIGrid.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIGrid::CGUIGrid(Objects::IConstParamInfo const& xAxis, Objects::IConstParamInfo const& yAxis)
    : m_XConfig(xAxis)
    , m_YConfig(yAxis)
{
    ConnectDrawer();
    SetBehaviorFlag(false);
}

CGUIGrid::~CGUIGrid()
{
    DisconnectDrawer();
}

Graphics::I2DGraphics* CGUIGrid::GetDrawer()
{
    return &m_Graphics;
}
}
