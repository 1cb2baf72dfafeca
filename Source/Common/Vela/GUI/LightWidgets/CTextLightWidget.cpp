/*
 * Sets the label's colours before connecting the drawer, and disconnects it in the destructor
 * body, while text and drawer still exist.
 */
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"

#include "Vela/GUI/GUIServices.h"

namespace Vela::GUI::LightWidgets
{
CTextLightWidget::CTextLightWidget(bool transparent)
{
    m_TextDrawer.SetTransparent(transparent);
    m_TextDrawer.SetBackgroundColor(GetSystemRGBColor(kSystemTextBackgroundColor));
    m_TextDrawer.SetTextColor(GetSystemRGBColor(kSystemTextColor));
    ConnectDrawer();
}

CTextLightWidget::~CTextLightWidget()
{
    DisconnectDrawer();
}
}
