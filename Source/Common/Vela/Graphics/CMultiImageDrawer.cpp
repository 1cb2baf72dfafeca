/*
 * Draws and hit-tests the current catalog slot in the drawer's own coordinates.
 */
#include "Vela/Graphics/CMultiImageDrawer.h"

namespace Vela::Graphics
{
void CMultiImageDrawer::SetCurrentImage(int index)
{
    SetAndInvalidate(m_CurrentImage, index);
}

Core::C2DSize CMultiImageDrawer::GetMaxImageSize() const
{
    return m_Catalog.GetMaxElementSize();
}

void CMultiImageDrawer::FitSizeToImages()
{
    SetSize(GetMaxImageSize());
}

void CMultiImageDrawer::Draw(IDrawSurface& surface, ISimple2DRegion const* region)
{
    Core::C2DRectangle const area = GetDrawArea(region);
    // Picture and drawer share their origin, so the area is both source and destination: column 8
    // of the picture lands at x = 8.
    m_Catalog.DrawElement(m_CurrentImage, surface, area, area.GetPosition());
}

bool CMultiImageDrawer::HitTest(Core::C2DPoint point)
{
    return m_Catalog.HitTestElement(m_CurrentImage, point, Core::C2DPoint(), kImageHitThreshold);
}
}
