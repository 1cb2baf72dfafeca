/*
 * Draws an image through the surface's DrawImage, whole or clipped to a source rectangle.
 */
#include "Vela/Graphics/CNormalImageElement.h"

#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/ISharedImage.h"

namespace Vela::Graphics
{
void CNormalImageElement::DrawAt(IDrawSurface& surface, Core::C2DPoint const& destination)
{
    surface.DrawImage(GetImage(), Core::C2DPoint(), destination, GetImage().GetSize());
}

void CNormalImageElement::DrawPart(IDrawSurface& surface, Core::C2DRectangle const& source,
                                   Core::C2DPoint const& destination)
{
    // Keeps the request inside the image: for a 20 × 10 image, the source (15, 5, 10, 10) becomes
    // (15, 5, 5, 5).
    Core::C2DRectangle const part = GetPart(source);
    surface.DrawImage(GetImage(), part.GetPosition(), destination, part.GetSize());
}

bool CNormalImageElement::IsTransparent()
{
    return false;
}
}
