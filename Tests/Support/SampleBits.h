#pragma once

#include <cstdint>
#include <cstring>

namespace Vela::Testing
{
// The exact bits of a value, for comparisons that must tell -0 from +0 and one NaN from
// another: what "bit-identical" output means.
inline std::uint32_t Bits(float x)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline std::uint64_t Bits(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}
}
