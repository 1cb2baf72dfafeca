#pragma once

#include "Plugins/Filters/ChorusFormulas.h"

#include <cstddef>
#include <functional>

namespace PluginsFilters
{
// The delay line's half of the chorus over a stretch of samples whose delays are known: the
// inputs go into the line, and the outputs mix them with the line read back at their delays.
// MixStretch is static: each file that includes it gets a copy of its own, which the compiler
// inlines into its callers or specializes for them as it does a function of that file; a copy
// shared between files it leaves out of line, and the chorus then loses speed.

// Dry and wet gains that stay put over a stretch, or that change from sample to sample.
struct CStillGains
{
    float dry;
    float wet;
    float Dry(int) const { return dry; }
    float Wet(int) const { return wet; }
};
struct CRampGains
{
    float const* dry;
    float const* wet;
    float Dry(int n) const { return dry[n]; }
    float Wet(int n) const { return wet[n]; }
};

// True when no output sample of a stretch can land on an input sample that a later sample
// reads: the same buffer with the same stride (in place) or buffers apart.
inline bool ReadsAheadSafely(float const* input, int inputStride, float const* output, int outputStride, int count)
{
    if (input == output && inputStride == outputStride)
        return true;
    if (inputStride <= 0 || outputStride <= 0)
        return false;
    float const* const inputEnd = input + static_cast<std::ptrdiff_t>(count - 1) * inputStride;
    float const* const outputEnd = output + static_cast<std::ptrdiff_t>(count - 1) * outputStride;
    return std::less<float const*>()(inputEnd, output) || std::less<float const*>()(outputEnd, input);
}

// The oscillator's phase that a still stretch's mixing loop advances for the next stretch:
// the running phase before each of count samples, which moves by the increment. Run beside
// the line's loads and stores, the chain of additions costs next to nothing; run alone, it
// sets the pace of the still path.
struct CStillPhase
{
    double phase;
    double increment;
    double* phases;
    int count;

    void Advance(int n)
    {
        phases[n] = phase;
        phase += increment;
    }
};

// The delay line's half of a stretch of count samples with their delays known: each input
// sample goes into the line at the write index, and the output mixes it with the line read
// back, linearly interpolated, at its delay. Moves both pointers past the stretch and
// returns the next write index.
// With a phase, it also advances the phase's count positions (at most count).
template <class Gains>
static int MixStretch(float const*& input, int inputStride, float*& output, int outputStride, int count, float* line,
                      int mask, int write, float const* delays, Gains const& gains, CStillPhase* phase = nullptr)
{
    int const phaseCount = phase != nullptr ? phase->count : 0;
    int wholes[kStretch];
    float fractions[kStretch];
    // The top bit of outside tells a whole delay below 0 or past the line's length less the
    // stretch's (a NaN's whole is the lowest int).
    unsigned const furthest = static_cast<unsigned>(mask - count);
    unsigned outside = 0;
    for (int n = 0; n < count; ++n)
    {
        wholes[n] = static_cast<int>(delays[n]);
        fractions[n] = delays[n] - static_cast<float>(wholes[n]);
        outside |= static_cast<unsigned>(wholes[n]) | (furthest - static_cast<unsigned>(wholes[n]));
    }
    // Each sample's line index, and the top bit of wraps where one of them is 0.
    int ats[kStretch];
    int wraps = 0;
    for (int n = 0; n < count; ++n)
    {
        ats[n] = (write + n - wholes[n]) & mask;
        wraps |= ats[n] - 1;
    }
    // The stretch goes in passes where every read lands at or before its own sample's write,
    // no further back than the stretch's later writes reach around the line (the stretch's
    // writes can then all go first), and takes its two samples with one load (the earlier one
    // does not wrap to the line's end); and where no output lands on an input a later sample
    // reads. Otherwise it goes sample by sample.
    if (count > mask || static_cast<int>(outside) < 0 || wraps < 0 ||
        !ReadsAheadSafely(input, inputStride, output, outputStride, count))
    {
        for (int n = 0; n < count; ++n)
        {
            // Read before writing: input and output may share samples.
            float const x = *input;
            line[write] = Storable(x);
            // Below one sample of delay the read starts at the sample just written.
            float const a = line[(write - wholes[n]) & mask];
            float const b = line[(write - wholes[n] - 1) & mask];
            *output = Mix(x, a, b, fractions[n], gains.Dry(n), gains.Wet(n));
            write = (write + 1) & mask;
            input += inputStride;
            output += outputStride;
        }
        for (int n = 0; n < phaseCount; ++n)
            phase->Advance(n);
        return write;
    }
    // A contiguous input is read where it is, in place too: the line takes the stretch's
    // inputs, and each output then overwrites only its own input after reading it.
    float copied[kStretch];
    float const* xs = input;
    if (inputStride != 1)
    {
        for (int n = 0; n < count; ++n)
            copied[n] = input[static_cast<std::ptrdiff_t>(n) * inputStride];
        xs = copied;
    }
    input += static_cast<std::ptrdiff_t>(count) * inputStride;
    if (write + count <= mask + 1)
        for (int n = 0; n < count; ++n)
            line[write + n] = Storable(xs[n]);
    else
        for (int n = 0; n < count; ++n)
            line[(write + n) & mask] = Storable(xs[n]);
    write = (write + count) & mask;
    // The phase in a local: the pairs' stores leave it in a register.
    CStillPhase chain = phase != nullptr ? *phase : CStillPhase{};
    CSamplePair pairs[kStretch];
    // Unrolled: with two loads and a store a sample, the loop's counting is a good part of its
    // work.
#pragma GCC unroll 4
    for (int n = 0; n < count; ++n)
    {
        pairs[n] = PairBefore(line, ats[n]);
        if (n < phaseCount)
            chain.Advance(n);
    }
    if (phase != nullptr)
        phase->phase = chain.phase;
    // A contiguous output takes the mix directly.
    float mixed[kStretch];
    float* const mixing = outputStride == 1 ? output : mixed;
    for (int n = 0; n < count; ++n)
        mixing[n] = Mix(xs[n], pairs[n].at, pairs[n].before, fractions[n], gains.Dry(n), gains.Wet(n));
    if (outputStride != 1)
        for (int n = 0; n < count; ++n)
            output[static_cast<std::ptrdiff_t>(n) * outputStride] = mixed[n];
    output += static_cast<std::ptrdiff_t>(count) * outputStride;
    return write;
}
}
