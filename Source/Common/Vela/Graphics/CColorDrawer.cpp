/*
 * Paints one colour over the rectangle that GetDrawArea gives for the region, and leaves that
 * colour set as the surface's fill colour after the draw.
 */
#include "Vela/Graphics/CColorDrawer.h"

#include "Vela/Graphics/IDrawSurface.h"

namespace Vela::Graphics
{
CColorDrawer::CColorDrawer(CRGBColor const& color, bool hitTestable)
    : C2DColorGraphicsBase(color)
    , m_HitTestable(hitTestable)
{
}

void CColorDrawer::Draw(IDrawSurface& surface, ISimple2DRegion const* region)
{
    Core::C2DRectangle const rectangle = GetDrawArea(region);
    surface.SetFillColor(GetColor());
    surface.FillRectangle(rectangle);
}

bool CColorDrawer::HitTest(Core::C2DPoint)
{
    return m_HitTestable;
}

bool CColorDrawer::IsTransparent()
{
    return false;
}
}
