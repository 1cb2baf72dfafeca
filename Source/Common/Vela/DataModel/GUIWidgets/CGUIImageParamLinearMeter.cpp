/*
 * Feeds a read-only parameter viewer and the widget's state to the bar drawer.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(Controls::CConstParamObject& param)
    : m_Viewer(param)
    , m_Graphics(m_Viewer, GetState())
{
    // Both handlers run once by hand, before the drawer is connected.
    m_Graphics.OnStateChanged();
    m_Graphics.OnPositionChanged();
    SetBehaviorFlag(false);
    ConnectDrawer();
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter()
{
    DisconnectDrawer();
}
}
