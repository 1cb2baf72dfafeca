/*
 * Keeps a drawer's single colour and asks for a redraw when a setter call changes it.
 */
#include "Vela/Graphics/C2DColorGraphicsBase.h"

namespace Vela::Graphics
{
C2DColorGraphicsBase::C2DColorGraphicsBase(CRGBColor const& color)
    : m_Color(color)
{
}

void C2DColorGraphicsBase::SetColor(unsigned char red, unsigned char green, unsigned char blue)
{
    SetAndInvalidate(m_Color, CRGBColor(red, green, blue));
}
}
