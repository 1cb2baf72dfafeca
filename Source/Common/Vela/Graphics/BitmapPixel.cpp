/*
 * Reads one pixel through a temporary accessor, which is deleted on return, and packs its colour
 * into an integer.
 */
#include "Vela/Graphics/BitmapPixel.h"

#include "Vela/Core/C2DRectangle.h"
#include "Vela/Graphics/IBitmap.h"
#include "Vela/Graphics/IRGBPixelAccess.h"

#include <memory>

namespace Vela::Graphics
{
int GetBitmapPixel(IBitmap const& bitmap, Core::C2DPoint const& point)
{
    if (!Core::IsInside(point, Core::C2DRectangle(Core::C2DPoint(), bitmap.GetSize())))
        return 0;
    std::unique_ptr<IRGBPixelAccess const> const access(bitmap.CreatePixelAccess());
    if (access == nullptr)
        return 0;
    CRGBColor const color = access->GetPixel(point);
    // Red 1, green 2 and blue 3 give 0x030201.
    return color.GetRed() | (color.GetGreen() << 8) | (color.GetBlue() << 16);
}
}
