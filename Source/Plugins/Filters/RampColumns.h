#pragma once

#include "Plugins/Filters/ChorusFormulas.h"

namespace PluginsFilters
{
// The parameter columns of a ramping block over a stretch of samples: each moving column's
// value after every step, where a step adds each variation row into the one above it.
// StepColumns is static: each file that includes it gets a copy of its own, which the compiler
// inlines into its callers or specializes for them as it does a function of that file; a copy
// shared between files it leaves out of line, and the chorus then loses speed.

// A value where the chorus takes it, inside [low, high]; NaN goes to low. Out-of-range values
// come only from a faulty caller, but a huge delay or rate would overflow the index arithmetic.
inline double Limit(double value, double low, double high)
{
    return value >= low ? (value <= high ? value : high) : low;
}

// The values a column is held to.
struct CParamRange
{
    double low;
    double high;
};

// The oscillator's phase over a stretch whose increments and offsets are known ahead: the
// table position each sample reads at (its offset plus the running phase, which then moves
// by its increment).
struct CPhaseChain
{
    double* phase;
    double const* increments;
    float const* offsets;
    double* positions;
};

// True when every step of a column over a stretch has one sign, so that its values move one
// way: with one variation row the step is constant; with two, the steps move one way too, so
// the first and last steps' signs hold for all. Rounding is monotone (fl(v + s) >= v for
// s >= 0), so each value then lies between the first and the last, and a NaN or an infinity
// that cancels stays to the last value.
inline bool MovesOneWay(double firstStep, double lastStep)
{
    return (firstStep >= 0.0 && lastStep >= 0.0) || (firstStep <= 0.0 && lastStep <= 0.0);
}

// True when the first and last of count values that move one way lie inside range, and so all
// of them do (NaN compares false).
inline bool EndsInside(double const* values, int count, CParamRange range)
{
    return count > 0 && values[0] >= range.low && values[0] <= range.high && values[count - 1] >= range.low &&
           values[count - 1] <= range.high;
}

// True when one of count values that move one way may equal value: not when the first and
// the last lie on one side of it.
inline bool MayReach(double const* values, int count, double value)
{
    if (count <= 0)
        return false;
    bool const below = values[0] < value && values[count - 1] < value;
    bool const above = values[0] > value && values[count - 1] > value;
    return !below && !above;
}

// Steps Lanes moving columns of the rows (rowCount variation rows under the values, one or two)
// over count samples, at most kStretch, the value after each step limited into the column's
// range and stored in its track, and tells for each column whether its values moved one way;
// returns Lanes. The steps store their sums as they come, and a column limits its track
// afterwards only where it may leave its range: the chains of additions then run without the
// limit's work between them. With a phase chain, the same loop advances it: its additions run
// beside the columns' instead of after them.
template <int Lanes, bool WithPhase = false, int Columns>
static int StepColumns(double (*rows)[Columns], int rowCount, int const* columns, CParamRange const* ranges,
                       double (*track)[kStretch], bool* oneWay, int count, CPhaseChain const& chain = {})
{
    double phase = WithPhase ? *chain.phase : 0.0;
    double values[Lanes];
    double steps[Lanes];
    double changes[Lanes];
    double firstSteps[Lanes];
    for (int lane = 0; lane < Lanes; ++lane)
    {
        values[lane] = rows[0][columns[lane]];
        steps[lane] = rows[1][columns[lane]];
        changes[lane] = rowCount > 1 ? rows[2][columns[lane]] : 0.0;
        firstSteps[lane] = steps[lane];
    }
    if (rowCount == 1)
    {
        for (int n = 0; n < count; ++n)
        {
            for (int lane = 0; lane < Lanes; ++lane)
            {
                values[lane] += steps[lane];
                track[columns[lane]][n] = values[lane];
            }
            if constexpr (WithPhase)
            {
                chain.positions[n] = static_cast<double>(chain.offsets[n]) + phase;
                phase += chain.increments[n];
            }
        }
    }
    else
    {
        for (int lane = 0; lane < Lanes; ++lane)
            firstSteps[lane] = steps[lane] + changes[lane];
        for (int n = 0; n < count; ++n)
        {
            for (int lane = 0; lane < Lanes; ++lane)
            {
                steps[lane] += changes[lane];
                values[lane] += steps[lane];
                track[columns[lane]][n] = values[lane];
            }
            if constexpr (WithPhase)
            {
                chain.positions[n] = static_cast<double>(chain.offsets[n]) + phase;
                phase += chain.increments[n];
            }
        }
    }
    if constexpr (WithPhase)
        *chain.phase = phase;
    for (int lane = 0; lane < Lanes; ++lane)
    {
        int const i = columns[lane];
        oneWay[i] = MovesOneWay(firstSteps[lane], steps[lane]);
        if (!oneWay[i] || !EndsInside(track[i], count, ranges[i]))
            for (int n = 0; n < count; ++n)
                track[i][n] = Limit(track[i][n], ranges[i].low, ranges[i].high);
    }
    for (int lane = 0; lane < Lanes; ++lane)
    {
        rows[0][columns[lane]] = values[lane];
        if (rowCount > 1)
            rows[1][columns[lane]] = steps[lane];
    }
    return Lanes;
}
}
