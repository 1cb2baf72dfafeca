/*
 * Draws an image, whole or in part, through the surface's DrawImage with one opacity fixed at
 * construction.
 */
#include "Vela/Graphics/CAlphaImageElement.h"

#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/ISharedImage.h"

namespace Vela::Graphics
{
CAlphaImageElement::CAlphaImageElement(ISharedImage* image, ISharedBitmap* mask, unsigned char alpha)
    : CImageElement(image, mask)
    , m_Alpha(alpha)
{
}

void CAlphaImageElement::DrawAt(IDrawSurface& surface, Core::C2DPoint const& destination)
{
    surface.DrawImage(GetImage(), Core::C2DPoint(), destination, GetImage().GetSize(), m_Alpha);
}

void CAlphaImageElement::DrawPart(IDrawSurface& surface, Core::C2DRectangle const& source,
                                  Core::C2DPoint const& destination)
{
    // Position and size both come from what GetPart returns, not from the requested source, so the
    // two belong together. The destination is passed on unchanged.
    Core::C2DRectangle const part = GetPart(source);
    surface.DrawImage(GetImage(), part.GetPosition(), destination, part.GetSize(), m_Alpha);
}

bool CAlphaImageElement::IsTransparent()
{
    return true;
}
}
