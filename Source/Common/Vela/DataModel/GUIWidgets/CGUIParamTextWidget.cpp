/*
 * Shows a parameter's text in a drawer fed by the viewer. The system colours are set before the
 * drawer is connected, and the mouse behaviour is switched off.
 */
#include "Vela/DataModel/GUIWidgets/CGUIParamTextWidget.h"

#include "Vela/GUI/GUIServices.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIParamTextWidget::CGUIParamTextWidget(Controls::CConstParamObject& param)
    : m_TextViewer(param)
{
    m_TextDrawer.SetBackgroundColor(GUI::GetSystemRGBColor(GUI::kSystemTextBackgroundColor));
    m_TextDrawer.SetTextColor(GUI::GetSystemRGBColor(GUI::kSystemTextColor));
    ConnectDrawer();
    SetBehaviorFlag(false);
}

CGUIParamTextWidget::~CGUIParamTextWidget()
{
    DisconnectDrawer();
}
}
