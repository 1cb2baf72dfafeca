/*
 * Shares one parameter control between the film strip drawer, the mouse and the keyboard, and
 * passes range settings on to the input controls.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIImageParamKnob::CGUIImageParamKnob(Controls::CParamObject& param)
    : m_Control(param)
    , m_PushableState(*this)
    , m_Graphics(m_Control, m_PushableState)
    , m_MouseControl(&CLightWidget::GetMouseTarget(), *this, m_PushableState, m_Control)
    , m_KeyboardControl(&CLightWidget::GetKeyboardTarget(), *this, m_Control)
{
    ConnectDrawer();
    SetFocusOnHover(true);
    m_Graphics.SetImagesCount(2);
}

CGUIImageParamKnob::~CGUIImageParamKnob()
{
    DisconnectDrawer();
}

// Each input control holds its own range; setting just one would make drags and keys disagree.
void CGUIImageParamKnob::SetPixelRange(int pixels)
{
    m_MouseControl.SetPixelRange(pixels);
    m_KeyboardControl.SetPixelRange(pixels);
}

void CGUIImageParamKnob::SetHorizontal(bool horizontal)
{
    m_MouseControl.SetHorizontal(horizontal);
}
}
