/*
 * Ties the colour scale drawer to its widget, connecting it once the members exist and
 * disconnecting it before they are destroyed.
 */
#include "Vela/DataModel/GUIWidgets/CGUIColorScaleViewer.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIColorScaleViewer::CGUIColorScaleViewer(Objects::IConstParamInfo const& paramInfo)
    : m_Config(paramInfo)
{
    ConnectDrawer();
    SetBehaviorFlag(false);
}

CGUIColorScaleViewer::~CGUIColorScaleViewer()
{
    DisconnectDrawer();
}

Graphics::I2DGraphics* CGUIColorScaleViewer::GetDrawer()
{
    return &m_Drawer;
}
}
