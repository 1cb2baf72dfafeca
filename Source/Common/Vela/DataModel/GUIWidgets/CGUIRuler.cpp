/*
 * Lends its axis configuration to its own drawer, which is connected only while both members are
 * alive.
 */
#include "Vela/DataModel/GUIWidgets/CGUIRuler.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIRuler::CGUIRuler(Objects::IConstParamInfo const& axis)
    : m_Config(axis)
{
    ConnectDrawer();
    SetBehaviorFlag(false);
}

CGUIRuler::~CGUIRuler()
{
    DisconnectDrawer();
}

Graphics::I2DGraphics* CGUIRuler::GetDrawer()
{
    return &m_Graphics;
}
}
