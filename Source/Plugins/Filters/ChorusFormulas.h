#pragma once

#include <cmath>
#include <cstring>

namespace PluginsFilters
{
// The chorus's per-sample formulas, which its passes over a stretch of samples and the plain
// sample-by-sample form share, so that both give the same bits.

// Blocks run in stretches of this many samples, each in passes over small arrays: the
// oscillator's half of every sample (the delay it sets), then the delay line's half. Each
// pass is a short chain of latencies that the processor overlaps across samples, and the
// passes without a table or line read run four samples to an instruction. Every sample
// still sees the same operations in the same order.
int const kStretch = 64;

// A line sample as it is stored: a NaN or an infinity would come back a delay later and, in a
// ramp's interpolation, keep the output broken; silence stands in for it.
inline float Storable(float x)
{
    return std::isfinite(x) ? x : 0.0f;
}

// The delay, in samples, that an oscillator value sets.
inline float DelayFor(float lfo, float depth, float delayTime)
{
    return (lfo * depth + 1.0f) * delayTime;
}

// The output of one sample from its input, the two line samples around its delay and the
// fraction between them.
inline float Mix(float x, float a, float b, float fraction, float dry, float wet)
{
    return x * dry + (a + (b - a) * fraction) * wet;
}

// Two neighbouring samples of a table or a line, read with one load: the one before and the
// one at a place.
struct CSamplePair
{
    float before;
    float at;
};

inline CSamplePair PairBefore(float const* samples, int at)
{
    CSamplePair pair;
    std::memcpy(&pair, samples + at - 1, sizeof pair);
    return pair;
}
}
