/*
 * Joins three parameter controls, one mouse control and one keyboard control into a widget without
 * a picture. Each setter passes its value to both input controls to keep them in step, and the
 * range getters read the mouse control alone.
 */
#include "Vela/DataModel/GUIWidgets/CParamScratchPad.h"

namespace Vela::DataModel::GUIWidgets
{
namespace
{
// A range as the builder reads it back: 0.5 added, then truncated.
int RoundRange(double pixels)
{
    return static_cast<int>(pixels + 0.5);
}
}

// The next handlers are named through CLightWidget because the pad's own overrides return the very
// members being built, which would then pass events to themselves.
CParamScratchPad::CParamScratchPad(Controls::CParamObject& x, Controls::CParamObject& y, Controls::CParamObject& z)
    : m_XControl(x)
    , m_YControl(y)
    , m_ZControl(z)
    , m_MouseControl(&CLightWidget::GetMouseTarget(), *this, m_XControl, m_YControl, m_ZControl)
    , m_KeyboardControl(&CLightWidget::GetKeyboardTarget(), *this, m_XControl, m_YControl, m_ZControl)
{
    ConnectDrawer();
    SetFocusOnHover(true);
}

CParamScratchPad::~CParamScratchPad()
{
    // Done here while m_Graphics still exists; the base destructor runs after the members are
    // gone.
    DisconnectDrawer();
}

void CParamScratchPad::SetZParamEnabled(bool enabled)
{
    m_MouseControl.SetZParamEnabled(enabled);
    m_KeyboardControl.SetZParamEnabled(enabled);
}

void CParamScratchPad::SetXPixelRange(int pixels)
{
    m_MouseControl.SetXPixelRange(pixels);
    m_KeyboardControl.SetXPixelRange(pixels);
}

void CParamScratchPad::SetYPixelRange(int pixels)
{
    m_MouseControl.SetYPixelRange(pixels);
    m_KeyboardControl.SetYPixelRange(pixels);
}

void CParamScratchPad::SetZPixelRange(int pixels)
{
    m_MouseControl.SetZPixelRange(pixels);
    m_KeyboardControl.SetZPixelRange(pixels);
}

int CParamScratchPad::GetXPixelRange() const
{
    return RoundRange(m_MouseControl.GetXPixelRange());
}

int CParamScratchPad::GetYPixelRange() const
{
    return RoundRange(m_MouseControl.GetYPixelRange());
}

int CParamScratchPad::GetZPixelRange() const
{
    return RoundRange(m_MouseControl.GetZPixelRange());
}
}
