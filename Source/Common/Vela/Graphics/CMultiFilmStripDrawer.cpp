#include "Vela/Graphics/CMultiFilmStripDrawer.h"

#include "Vela/Core/SaturatedInt.h"

#include <algorithm>
#include <cstdint>

namespace Vela::Graphics
{
void CMultiFilmStripDrawer::SetFrameCount(int count)
{
    // Skins give the count; the frame arithmetic divides by it.
    m_FrameCount = std::max(count, 1);
}

void CMultiFilmStripDrawer::SetVertical(bool vertical)
{
    m_Vertical = vertical;
}

void CMultiFilmStripDrawer::SetCurrentImage(int index)
{
    if (index == m_CurrentImage)
        return;
    bool const sameImage = m_Catalog.IsSameImage(index, m_CurrentImage);
    m_CurrentImage = index;
    if (!sameImage)
        Invalidate();
}

void CMultiFilmStripDrawer::SetCurrentFrame(int frame)
{
    SetAndInvalidate(m_CurrentFrame, frame);
}

Core::C2DVector CMultiFilmStripDrawer::GetFrameOrigin() const
{
    // A skin may give counts of billions of frames: the product of the frame and the strip's
    // length overflows an int well before the quotient, which stays within the strip.
    Core::C2DSize const strip = m_Catalog.GetElementSize(m_CurrentImage);
    std::int64_t const length = m_Vertical ? strip.GetHeight() : strip.GetWidth();
    int const offset = Core::SaturateToInt(std::int64_t{m_CurrentFrame} * length / m_FrameCount);
    if (m_Vertical)
        return {0, offset};
    return {offset, 0};
}

void CMultiFilmStripDrawer::FitSizeToImages()
{
    Core::C2DSize const largest = m_Catalog.GetMaxElementSize();
    int width = largest.GetWidth();
    int height = largest.GetHeight();
    if (m_Vertical)
        height /= m_FrameCount;
    else
        width /= m_FrameCount;
    SetSize(Core::C2DSize(width, height));
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& surface, ISimple2DRegion const* region)
{
    Core::C2DRectangle const area = GetDrawArea(region);
    Core::C2DRectangle source = area;
    source.Offset(GetFrameOrigin());
    m_Catalog.DrawElement(m_CurrentImage, surface, source, area.GetPosition());
}

bool CMultiFilmStripDrawer::HitTest(Core::C2DPoint point)
{
    // Outside its frame a point would land on the neighbouring frames of the strip: a knob
    // dragged above or below itself would never be left.
    Core::C2DSize const strip = m_Catalog.GetElementSize(m_CurrentImage);
    int const width = m_Vertical ? strip.GetWidth() : strip.GetWidth() / m_FrameCount;
    int const height = m_Vertical ? strip.GetHeight() / m_FrameCount : strip.GetHeight();
    if (point.GetX() < 0 || point.GetY() < 0 || point.GetX() >= width || point.GetY() >= height)
        return false;
    point += GetFrameOrigin();
    return m_Catalog.HitTestElement(m_CurrentImage, point, Core::C2DPoint(), kImageHitThreshold);
}
}
