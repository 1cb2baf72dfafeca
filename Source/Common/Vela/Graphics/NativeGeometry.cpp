/*
 * Converts rectangles, numbers and colour bytes between integer and floating-point form, with
 * every double that becomes an int passing through one clamped truncation.
 */
#include "Vela/Graphics/NativeGeometry.h"

#include "Platform/Graphics/Geometry.h"

#include <climits>
#include <cmath>

namespace Vela::Graphics
{
int TruncateToInt(double value)
{
    // Converting a double outside the int range is undefined, hence the clamps. The negated
    // comparison is also true for NaN, which therefore gives INT_MIN.
    if (!(value > double(INT_MIN)))
        return INT_MIN;
    if (!(value < double(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(std::trunc(value));
}

int RoundHalfUp(double value)
{
    // 2.4 becomes 2.9 and gives 2; 2.5 becomes 3.0 and gives 3.
    return TruncateToInt(value + 0.5);
}

Platform::Graphics::CRect ToNativeRect(Core::C2DRectangle const& rectangle)
{
    return {double(rectangle.GetX()), double(rectangle.GetY()), double(rectangle.GetWidth()),
            double(rectangle.GetHeight())};
}

Core::C2DRectangle FromNativeBounds(Platform::Graphics::CRect const& bounds)
{
    return {TruncateToInt(bounds.x), TruncateToInt(bounds.y), RoundHalfUp(bounds.width), RoundHalfUp(bounds.height)};
}

double ToNativeComponent(unsigned char byte)
{
    float constexpr kByteToUnit = 1.0F / 255.0F;
    return double(float(byte) * kByteToUnit);
}
}
