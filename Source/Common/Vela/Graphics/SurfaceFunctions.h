#pragma once

#include "Vela/Core/C2DSize.h"
#include "Vela/Graphics/CTextFormat.h"

namespace Platform::Graphics
{
class CNativeContext;
}

namespace Vela::Graphics
{
class IDrawSurface;
class IFont;

// A new surface over the context, which takes over the caller's reference; the caller owns
// it. Bitmap contexts with pixels get CreateBitmapSurface's, other contexts a CDrawSurface.
// Null for a null context.
// Thread: GUI.
IDrawSurface* CreateDrawSurface(Platform::Graphics::CNativeContext* context);

// The size a text drawer needs for the text in the font (the surface's current one when
// null), measured on the surface or, without one, on a 2 × 2 scratch bitmap. A given
// surface keeps the font: fonts are not part of its saved state.
// Thread: GUI.
Core::C2DSize CalcTextSize(char const* text, CTextFormat const& format, int maximumWidth, IFont const* font,
                           IDrawSurface* surface);
}
