#pragma once

#include "Vela/Core/C2DPoint.h"

#include <memory>

namespace Vela::Graphics
{
class IBitmap;
class IImage;
class ISharedBitmap;
class ISharedImage;

// The pictures the graphic resources cache derives from loaded images. Each answers null when a
// bitmap it needs gets no pixels, and then runs no pixel loop.

// The whole image, unscaled, its top left at the destination; nothing when the bitmap gives no
// surface.
// Thread: GUI.
void DrawImageIntoBitmap(IImage const& image, IBitmap& bitmap, Core::C2DPoint const& destination);

// An 8-bit grey bitmap of the image's size whose levels are the image's alpha values.
// Thread: GUI.
std::unique_ptr<ISharedBitmap> CreateAlphaBitmap(IImage const& image);

// The image with the mask's grey levels as its alpha, the mask unscaled at the top left: a
// smaller mask leaves the rest transparent, a larger one is cut.
// Thread: GUI.
std::unique_ptr<ISharedImage> CreateMaskedImage(IImage const& image, IImage const& mask);

// A new 32-bit bitmap of the image's size: every pixel takes g = (red + 2 × green + blue) / 4 of
// the mask's stored bytes as its alpha and the image's stored colours scaled by g / 255; the
// image's own alpha is dropped. Null unless both are 32-bit bitmaps of one size with pixels.
// Thread: GUI.
std::unique_ptr<ISharedBitmap> MultiplyByMask(IBitmap const& image, IBitmap const& mask);
}
