/*
 * Paints the plain area through CColorDrawer and then lays four strips of the frame colour along
 * its edges. The area has to come first, or it would cover the frame.
 */
#include "Vela/Graphics/CFramedColorDrawer.h"

#include "Vela/Graphics/IDrawSurface.h"

namespace Vela::Graphics
{
CFramedColorDrawer::CFramedColorDrawer(CRGBColor const& color, CRGBColor const& frameColor, int frameWidth,
                                       bool hitTestable)
    : CColorDrawer(color, hitTestable)
    , m_FrameColor(frameColor)
    , m_FrameWidth(frameWidth)
{
}

void CFramedColorDrawer::Draw(IDrawSurface& surface, ISimple2DRegion const* region)
{
    CColorDrawer::Draw(surface, region);
    int const width = GetSize().GetWidth();
    int const height = GetSize().GetHeight();
    int const edge = m_FrameWidth;
    surface.SetFillColor(m_FrameColor);
    surface.FillRectangle(Core::C2DRectangle(Core::C2DPoint(0, 0), Core::C2DSize(width, edge)));
    // With a height of 100 and a frame of 2 this strip starts at 98 and ends with the area.
    surface.FillRectangle(Core::C2DRectangle(Core::C2DPoint(0, height - edge), Core::C2DSize(width, edge)));
    surface.FillRectangle(Core::C2DRectangle(Core::C2DPoint(0, 0), Core::C2DSize(edge, height)));
    surface.FillRectangle(Core::C2DRectangle(Core::C2DPoint(width - edge, 0), Core::C2DSize(edge, height)));
}
}
