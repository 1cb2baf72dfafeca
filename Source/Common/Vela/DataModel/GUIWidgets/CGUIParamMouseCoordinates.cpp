#include "Vela/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(Controls::CParamObject& x, Controls::CParamObject& y)
    : m_XControl(x)
    , m_YControl(y)
    , m_MouseControl(&CLightWidget::GetMouseTarget(), m_Graphics, m_XControl, m_YControl)
{
    // The empty drawer never asks for a redraw; connected, the widget knows its size after
    // the drawer is gone, when it leaves its parent.
    ConnectDrawer();
}

CGUIParamMouseCoordinates::~CGUIParamMouseCoordinates()
{
    DisconnectDrawer();
}
}
