#pragma once

#include "Plugins/Filters/ChorusFormulas.h"
#include "Vela/Audio/DSP/Algorithm/CLFO.h"

namespace PluginsFilters
{
// The oscillator's half of the chorus over a stretch of samples whose table positions are
// known: the delay each sample sets.
// DelaysAt is static: each file that includes it gets a copy of its own, which the compiler
// inlines into its callers or specializes for them as it does a function of that file; a copy
// shared between files it leaves out of line, and the chorus then loses speed.

// A still stretch's table positions: the offset plus each sample's phase, added where the
// positions are read rather than in the phase's chain.
struct CStillPositions
{
    double const* phases;
    double offset;
    double operator[](int n) const { return offset + phases[n]; }
};

// Depths and average delays that stay put over a stretch, or that change from sample to
// sample.
struct CStillShape
{
    float depth;
    float delayTime;
    float Depth(int) const { return depth; }
    float DelayTime(int) const { return delayTime; }
};
struct CRampShape
{
    float const* depths;
    float const* delayTimes;
    float Depth(int n) const { return depths[n]; }
    float DelayTime(int n) const { return delayTimes[n]; }
};

// The oscillator's half of a stretch that reads one table: the delay each sample sets from
// its table position, depth and average delay.
template <class Shape, class Positions>
static void DelaysAt(Vela::Audio::DSP::Algorithm::CLFO::CCursor const& cursor, int count, Positions const& positions,
                     Shape const& shape, float* delays)
{
    int indexes[kStretch];
    float fractions[kStretch];
    for (int n = 0; n < count; ++n)
    {
        indexes[n] = static_cast<int>(positions[n]);
        fractions[n] = static_cast<float>(positions[n] - indexes[n]);
    }
    // Each point and the next with one load, where the next does not wrap to the table's start.
    int places[kStretch];
    int wraps = 0;
    for (int n = 0; n < count; ++n)
    {
        places[n] = (indexes[n] & cursor.mask) + 1;
        wraps |= cursor.mask - places[n];
    }
    CSamplePair pairs[kStretch];
    if (wraps >= 0)
        for (int n = 0; n < count; ++n)
            pairs[n] = PairBefore(cursor.table, places[n]);
    else
        for (int n = 0; n < count; ++n)
            pairs[n] = {cursor.table[indexes[n] & cursor.mask], cursor.table[(indexes[n] + 1) & cursor.mask]};
    for (int n = 0; n < count; ++n)
        delays[n] = DelayFor(pairs[n].before + (pairs[n].at - pairs[n].before) * fractions[n], shape.Depth(n),
                             shape.DelayTime(n));
}
}
