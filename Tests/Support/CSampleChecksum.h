#pragma once

#include "Support/SampleBits.h"

#include <cstdint>

namespace Vela::Testing
{
// FNV-1a over the exact bits of a run of samples: pins an output so that a change in its
// arithmetic, however small, shows (a zero's sign included).
class CSampleChecksum
{
public:
    void Add(float sample)
    {
        std::uint32_t const bits = Bits(sample);
        for (int byte = 0; byte < 4; ++byte)
        {
            m_Value ^= (bits >> (8 * byte)) & 0xffu;
            m_Value *= 0x100000001b3ull;
        }
    }
    std::uint64_t Get() const { return m_Value; }

private:
    std::uint64_t m_Value = 0xcbf29ce484222325ull;
};
}
