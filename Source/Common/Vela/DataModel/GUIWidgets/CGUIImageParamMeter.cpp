/*
 * Builds a read-only meter whose drawer stays connected from the constructor's body to the start
 * of the destructor.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageParamMeter.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIImageParamMeter::CGUIImageParamMeter(Controls::CConstParamObject& param)
    : m_Viewer(param)
    , m_InactiveState(*this)
    , m_Graphics(m_Viewer, m_InactiveState)
{
    ConnectDrawer();
    SetBehaviorFlag(false);
}

CGUIImageParamMeter::~CGUIImageParamMeter()
{
    DisconnectDrawer();
}
}
