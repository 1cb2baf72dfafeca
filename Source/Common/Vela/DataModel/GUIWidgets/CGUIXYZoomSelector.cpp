/*
 * Joins the six parameter controls, the drawer and the mouse control into one pad, and connects
 * the drawer only while its members exist.
 */
#include "Vela/DataModel/GUIWidgets/CGUIXYZoomSelector.h"

namespace Vela::DataModel::GUIWidgets
{
// The base's mouse target is named explicitly: the override would return m_MouseControl, which is
// still being built here.
CGUIXYZoomSelector::CGUIXYZoomSelector(Controls::CParamObject& x, Controls::CParamObject& y,
                                       Controls::CParamObject& xZoom, Controls::CParamObject& yZoom,
                                       Controls::CParamObject& xOffset, Controls::CParamObject& yOffset)
    : m_XControl(x)
    , m_YControl(y)
    , m_XZoomControl(xZoom)
    , m_YZoomControl(yZoom)
    , m_XOffsetControl(xOffset)
    , m_YOffsetControl(yOffset)
    , m_MouseControl(&CLightWidget::GetMouseTarget(), *this)
{
    ConnectDrawer();
}

CGUIXYZoomSelector::~CGUIXYZoomSelector()
{
    // Members are destroyed after this body, so m_Graphics is still whole when it is disconnected.
    DisconnectDrawer();
}
}
