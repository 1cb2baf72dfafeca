/*
 * Turns a behaviour flag off, and keeps the drawer connected only while the viewer and the drawer
 * both exist.
 */
#include "Vela/DataModel/GUIWidgets/CGUISurfaceColorMap.h"

namespace Vela::DataModel::GUIWidgets
{
CGUISurfaceColorMap::CGUISurfaceColorMap(Controls::CConstSurfaceObject& surface)
    : m_Viewer(surface)
{
    SetBehaviorFlag(false);
    ConnectDrawer();
}

CGUISurfaceColorMap::~CGUISurfaceColorMap()
{
    DisconnectDrawer();
}

Graphics::I2DGraphics* CGUISurfaceColorMap::GetDrawer()
{
    return &m_Drawer;
}
}
