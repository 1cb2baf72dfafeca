#pragma once

#include "Vela/Core/C2DPoint.h"

namespace Vela::Graphics
{
class IBitmap;

// The colour of the bitmap's pixel as red in bits 0-7, green in 8-15 and blue in 16-23; 0
// (black) for a point outside (0, 0, width, height) or a bitmap without pixel access.
// Thread: GUI.
int GetBitmapPixel(IBitmap const& bitmap, Core::C2DPoint const& point);
}
