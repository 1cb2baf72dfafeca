/*
 * Draws one image, held in slot 0 of a one-slot catalog, in one of three modes. Normal and repeat
 * drawing go straight to the catalog element on each draw, while stretching goes through a bitmap
 * of the drawer's size. Setting an image only marks that bitmap dirty; the scaling waits until
 * UpdateCache is next called, from Draw or HitTest in the stretch mode. Hit tests follow the same
 * mode, so they must be kept in step with the drawing.
 */
#include "Vela/Graphics/CImageGraphics.h"

#include "Vela/Graphics/CSharedImage.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <algorithm>
#include <memory>

namespace Vela::Graphics
{
CImageGraphics::CImageGraphics()
    : m_Catalog(1)
    , m_Cache(Core::C2DSize(), 32)
{
    // Fills the slot with an alpha element around a null image, so the drawer has an element to
    // ask for size and transparency before an owner sets one.
    m_Catalog.SetAlphaImage(0, CSharedImage(static_cast<Platform::Graphics::CNativeImage*>(nullptr)), nullptr, 255);
}

void CImageGraphics::SetImage(ISharedImage const& image, ISharedBitmap const* mask)
{
    m_Catalog.SetImage(0, image, mask);
    // Marked in the other modes too, so that a later switch to stretching does not show the
    // previous image.
    m_CacheDirty = true;
}

void CImageGraphics::SetAlphaImage(ISharedImage const& image, ISharedBitmap const* mask, unsigned char alpha)
{
    m_Catalog.SetAlphaImage(0, image, mask, alpha);
    m_CacheDirty = true;
}

Core::C2DSize CImageGraphics::GetImageSize() const
{
    return m_Catalog.GetElementSize(0);
}

void CImageGraphics::FitSizeToImage()
{
    SetSize(GetImageSize());
}

void CImageGraphics::SetDrawMode(int mode)
{
    SetAndInvalidate(m_DrawMode, mode);
}

void CImageGraphics::Draw(IDrawSurface& surface, ISimple2DRegion const* region)
{
    Core::C2DRectangle const area = GetDrawArea(region);
    switch (m_DrawMode)
    {
    case kDrawRepeat:
        DrawTiles(surface, area);
        break;
    case kDrawStretch:
        // An empty drawer draws nothing and leaves its cache alone.
        if (GetSize().GetWidth() <= 0 || GetSize().GetHeight() <= 0)
            break;
        // Must come before the drawing: it brings the cache to the drawer's size, which lets the
        // area serve unshifted as source and destination.
        UpdateCache();
        if (m_Catalog.IsElementTransparent(0))
            surface.DrawBitmap(m_Cache, area.GetPosition(), area.GetPosition(), area.GetSize(), 255);
        else
            surface.DrawBitmap(m_Cache, area.GetPosition(), area.GetPosition(), area.GetSize());
        break;
    default:
        m_Catalog.DrawElement(0, surface, area, area.GetPosition());
        break;
    }
}

void CImageGraphics::DrawTiles(IDrawSurface& surface, Core::C2DRectangle const& area) const
{
    Core::C2DSize const image = GetImageSize();
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return;
    // Tiles start at multiples of the image size from the drawer's origin, so partial redraws
    // match whole ones.
    int const offsetX = area.GetX() % image.GetWidth();
    int const offsetY = area.GetY() % image.GetHeight();
    int y = area.GetY();
    int sourceY = offsetY;
    for (int height = area.GetHeight(); height > 0;)
    {
        // The first row may start inside a tile and the last may end inside one, so a row takes
        // the smaller of what is left of the tile and of the area.
        int const rowHeight = std::min(image.GetHeight() - sourceY, height);
        int x = area.GetX();
        int sourceX = offsetX;
        for (int width = area.GetWidth(); width > 0;)
        {
            // With an image 10 wide and an area from x = 25, 12 wide, the first piece takes 5
            // columns from source column 5; the second takes the other 7 from column 0, at x = 30.
            int const tileWidth = std::min(image.GetWidth() - sourceX, width);
            m_Catalog.DrawElement(0, surface, Core::C2DRectangle(sourceX, sourceY, tileWidth, rowHeight),
                                  Core::C2DPoint(x, y));
            x += tileWidth;
            width -= tileWidth;
            // Only the first piece of a row starts inside the image; the following ones start at
            // its left edge. The outer loop treats sourceY the same way.
            sourceX = 0;
        }
        y += rowHeight;
        height -= rowHeight;
        sourceY = 0;
    }
}

void CImageGraphics::UpdateCache()
{
    if (GetSize().GetWidth() <= 0 || GetSize().GetHeight() <= 0)
        return;
    if (GetSize() != m_Cache.GetSize())
    {
        m_Cache.Resize(GetSize());
        // Needed although the size differs now: if no surface can be had below, the next call
        // finds equal sizes and only this flag makes it try again.
        m_CacheDirty = true;
    }
    else if (!m_CacheDirty)
        return;
    std::unique_ptr<IDrawSurface> const surface(m_Cache.GetDrawSurface());
    if (surface == nullptr)
        return;
    // A new image of the same size must not show the old one through its transparent parts.
    m_Cache.Clear();
    Core::C2DSize const cache = m_Cache.GetSize();
    if (ISharedImage const* const image = m_Catalog.GetImage(0))
        surface->DrawImage(*image, Core::C2DRectangle(Core::C2DPoint(), image->GetSize()),
                           Core::C2DRectangle(Core::C2DPoint(), cache));
    // Cleared only after the drawing, so a return without a surface leaves the work to the next
    // call.
    m_CacheDirty = false;
}

bool CImageGraphics::HitTest(Core::C2DPoint point)
{
    switch (m_DrawMode)
    {
    case kDrawRepeat:
    {
        Core::C2DSize const image = GetImageSize();
        if (image.GetWidth() <= 0 || image.GetHeight() <= 0)
            return false;
        // Brings the point back to the first tile, as DrawTiles lays them from the origin: x = 25
        // on an image 10 wide tests column 5.
        Core::C2DPoint const inTile(point.GetX() % image.GetWidth(), point.GetY() % image.GetHeight());
        return m_Catalog.HitTestElement(0, inTile, Core::C2DPoint(), kImageHitThreshold);
    }
    case kDrawStretch:
        UpdateCache();
        return true;
    default:
        return m_Catalog.HitTestElement(0, point, Core::C2DPoint(), kImageHitThreshold);
    }
}

bool CImageGraphics::IsTransparent()
{
    return m_Catalog.IsElementTransparent(0);
}
}
