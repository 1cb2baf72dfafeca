#pragma once

#include "Vela/Core/C2DSize.h"

namespace Platform::Graphics
{
class CNativeContext;
}

namespace Vela::Graphics
{
class IDrawSurface;
class IRGBPixelAccess;
class ISharedImage;

// An off-screen picture over a native bitmap context, whose pixels surfaces, pixel access and
// images share. Surfaces and pixel access made from a bitmap are deleted before the bitmap is
// destroyed, resized or given another context.
// Thread: GUI.
class IBitmap
{
public:
    // Null when the bitmap has no pixels.
    virtual Platform::Graphics::CNativeContext* GetNativeContext() const = 0;
    // 0 × 0 without a context.
    virtual Core::C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    // The pixel buffer, rows top-down; null without a context.
    virtual void* GetBits() = 0;
    virtual void const* GetBits() const = 0;
    // A new surface drawing into the pixels, which the caller deletes; null without pixels.
    virtual IDrawSurface* GetDrawSurface() = 0;
    virtual IDrawSurface* GetDrawSurface() const = 0;
    // Zeroes every pixel: transparent black, or black for formats without alpha.
    virtual void Clear() = 0;
    // A new image sharing the pixels, which the caller deletes; it keeps them alive after the
    // bitmap is gone.
    virtual ISharedImage* CreateImage() const = 0;
    // A new pixel access, which the caller deletes; null without pixels or for a depth it
    // cannot read.
    virtual IRGBPixelAccess* CreatePixelAccess() = 0;
    virtual IRGBPixelAccess* CreatePixelAccess() const = 0;
    virtual ~IBitmap() = default;
};
}
