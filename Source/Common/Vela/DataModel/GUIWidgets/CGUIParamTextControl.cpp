/*
 * Joins knob-style input to a text display. The mouse and keyboard handlers work on the control,
 * while the drawer takes its text from a separate viewer, so rebinding one leaves the other on the
 * old parameter. The mouse handler and the drawer share the pushable state.
 */
#include "Vela/DataModel/GUIWidgets/CGUIParamTextControl.h"

#include "Vela/GUI/GUIServices.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIParamTextControl::CGUIParamTextControl(Controls::CParamObject& param, bool transparent)
    : m_Control(param)
    , m_TextViewer(param)
    , m_PushableState(*this)
    , m_Graphics(m_TextViewer, m_PushableState)
    , m_MouseControl(&CLightWidget::GetMouseTarget(), *this, m_PushableState, m_Control)
    , m_KeyboardControl(&CLightWidget::GetKeyboardTarget(), *this, m_Control)
{
    SetFocusOnHover(true);
    SetBehaviorFlag(true);
    ConnectDrawer();
    Graphics::CTextDrawer& drawer = m_Graphics.GetTextDrawer();
    drawer.SetTransparent(transparent);
    drawer.SetBackgroundColor(GUI::GetSystemRGBColor(GUI::kSystemTextBackgroundColor));
    drawer.SetTextColor(GUI::GetSystemRGBColor(GUI::kSystemTextColor));
}

CGUIParamTextControl::~CGUIParamTextControl()
{
    DisconnectDrawer();
}

void CGUIParamTextControl::SetPixelRange(int pixels)
{
    m_MouseControl.SetPixelRange(pixels);
    m_KeyboardControl.SetPixelRange(pixels);
}

void CGUIParamTextControl::SetOrientation(bool horizontal)
{
    // Only the mouse control is told; the keyboard control keeps its behaviour.
    m_MouseControl.SetHorizontal(horizontal);
}
}
