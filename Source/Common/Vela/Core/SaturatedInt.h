#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Vela::Core
{
// Pixel arithmetic is done in 64 bits and brought back here, so that coordinates near
// the ends of the int range saturate instead of wrapping (signed overflow is undefined).
inline int SaturateToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
}
