#pragma once

#include <vector>

namespace Vela::Testing
{
// A deterministic signal in [-1, 1) with sound in every sample: a linear congruential
// sequence, the same for the same seed on every platform.
inline std::vector<float> Noise(int count, unsigned seed = 1)
{
    std::vector<float> samples(count);
    for (float& sample : samples)
    {
        seed = seed * 1664525u + 1013904223u;
        sample = static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
    }
    return samples;
}
}
