#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Vela::Core
{
// Pixel arithmetic is done in 64 bits and brought back here, so that coordinates near
// the ends of the int range saturate instead of wrapping (signed overflow is undefined).
inline int SaturateToInt(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Values that come from links and formulas may be anything: NaN gives 0, values past the
// int range saturate, and the rest is truncated toward zero (2.9 gives 2, -2.9 gives -2).
inline int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}
}
