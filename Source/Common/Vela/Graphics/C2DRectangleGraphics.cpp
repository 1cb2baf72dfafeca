#include "Vela/Graphics/C2DRectangleGraphics.h"

#include "Vela/Graphics/IDrawSurface.h"

namespace Vela::Graphics
{
void C2DRectangleGraphics::Draw(IDrawSurface& surface, ISimple2DRegion const*)
{
    Core::C2DRectangle const rectangle(Core::C2DPoint(), GetSize());
    if (rectangle.GetWidth() == 0 && rectangle.GetHeight() == 0)
        return;
    surface.SetTransparentTextBackground(true);
    surface.SetPenColor(m_Color);
    surface.SetPenStyle(m_PenStyle);
    surface.DrawRectangle(rectangle);
}

bool C2DRectangleGraphics::HitTest(Core::C2DPoint)
{
    return false;
}

bool C2DRectangleGraphics::IsTransparent()
{
    return true;
}

void C2DRectangleGraphics::SetColor(unsigned char red, unsigned char green, unsigned char blue)
{
    SetAndInvalidate(m_Color, CRGBColor(red, green, blue));
}
}
