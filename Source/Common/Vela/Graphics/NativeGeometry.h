#pragma once

#include "Vela/Core/C2DRectangle.h"

namespace Platform::Graphics
{
struct CRect;
}

namespace Vela::Graphics
{
// Conversions between the framework's integer geometry and the native one (internal to this
// module): integer rectangles go over as they are, and values read back are rounded the way
// the drawing code has always relied on. Thread: any.

// Truncated towards 0, kept inside the int range.
int TruncateToInt(double value);
// value + 0.5, truncated: the rounding of sizes read back from the native side.
int RoundHalfUp(double value);
Platform::Graphics::CRect ToNativeRect(Core::C2DRectangle const& rectangle);
// Bounds read back: the position truncated, the size rounded.
Core::C2DRectangle FromNativeBounds(Platform::Graphics::CRect const& bounds);
// A colour byte as a native component: the byte times the single-precision value nearest
// 1/255.
double ToNativeComponent(unsigned char byte);
}
