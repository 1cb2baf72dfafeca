#pragma once

#include "Vela/Core/SaturatedInt.h"

#include <cstdint>

namespace Vela::Layout
{
// Sizes, margins and positions come from skins, so sums are taken in 64 bits and saturate.
inline int Saturate(std::int64_t value)
{
    return Core::SaturateToInt(value);
}

// The integer nearest to x, halves away from zero, as flex shares are rounded.
inline int Nearest(float x)
{
    double const value = x;
    return Core::TruncateToInt(value >= 0.0 ? value + 0.5 : value - 0.5);
}
}
