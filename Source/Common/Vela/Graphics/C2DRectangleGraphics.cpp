/*
 * Outlines the drawer's whole area in the colour its base holds, and leaves the mouse to whatever
 * lies beneath.
 */
#include "Vela/Graphics/C2DRectangleGraphics.h"

#include "Vela/Graphics/IDrawSurface.h"

namespace Vela::Graphics
{
C2DRectangleGraphics::C2DRectangleGraphics()
    : C2DColorGraphicsBase(CRGBColor(255, 255, 255))
{
}

void C2DRectangleGraphics::Draw(IDrawSurface& surface, ISimple2DRegion const*)
{
    Core::C2DRectangle const rectangle(Core::C2DPoint(), GetSize());
    // Only a drawer of 0 by 0 is skipped; one of 10 by 0 still reaches DrawRectangle.
    if (rectangle.GetWidth() == 0 && rectangle.GetHeight() == 0)
        return;
    surface.SetTransparentTextBackground(true);
    surface.SetPenColor(GetColor());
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
}
