#include "Vela/Graphics/SurfaceFunctions.h"

#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CDrawSurface.h"
#include "Vela/Graphics/TDIBSurface.h"

#include <memory>

namespace Vela::Graphics
{
IDrawSurface* CreateDrawSurface(Platform::Graphics::CNativeContext* context)
{
    if (context == nullptr)
        return nullptr;
    // Bitmaps draw their lines and points in software; windows keep the platform's drawing.
    if (IDrawSurface* const surface = CreateBitmapSurface(context))
        return surface;
    return new CDrawSurface(context);
}

Core::C2DSize CalcTextSize(char const* text, CTextFormat const& format, int maximumWidth, IFont const* font,
                           IDrawSurface* surface)
{
    // Declared in this order so that the scratch surface goes before its bitmap.
    std::unique_ptr<CDIBBitmap> scratchBitmap;
    std::unique_ptr<IDrawSurface> scratchSurface;
    if (surface == nullptr)
    {
        scratchBitmap = std::make_unique<CDIBBitmap>(Core::C2DSize(2, 2), 32);
        scratchSurface.reset(scratchBitmap->GetDrawSurface());
        surface = scratchSurface.get();
        if (surface == nullptr)
            return {};
    }
    surface->SaveState();
    if (font != nullptr)
        surface->SetFont(*font);
    Core::C2DSize const size = surface->GetTextSize(text, format, maximumWidth);
    surface->RestoreState();
    return size;
}
}
