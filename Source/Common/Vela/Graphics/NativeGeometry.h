#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Vela/Core/C2DRectangle.h"
#include "Vela/Graphics/CRGBColor.h"

#include <climits>
#include <cmath>

namespace Vela::Graphics
{
// Conversions between the framework's integer geometry and the native one (internal to this
// module): integer rectangles go over as they are, and values read back are rounded the way
// the drawing code has always relied on.

// Truncated towards 0, kept inside the int range.
inline int TruncateToInt(double value)
{
    if (!(value > double(INT_MIN)))
        return INT_MIN;
    if (!(value < double(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(std::trunc(value));
}

// x + 0.5, truncated: the rounding of sizes read back from the native side.
inline int RoundHalfUp(double value)
{
    return TruncateToInt(value + 0.5);
}

inline Platform::Graphics::CRect ToNativeRect(Core::C2DRectangle const& rectangle)
{
    return {double(rectangle.GetX()), double(rectangle.GetY()), double(rectangle.GetWidth()),
            double(rectangle.GetHeight())};
}

// Bounds read back: the position truncated, the size rounded.
inline Core::C2DRectangle FromNativeBounds(Platform::Graphics::CRect const& bounds)
{
    return {TruncateToInt(bounds.x), TruncateToInt(bounds.y), RoundHalfUp(bounds.width), RoundHalfUp(bounds.height)};
}

// A colour byte as a native component: the byte times the single-precision value nearest
// 1/255.
inline double ToNativeComponent(unsigned char byte)
{
    float constexpr kByteToUnit = 1.0F / 255.0F;
    return double(float(byte) * kByteToUnit);
}
}
