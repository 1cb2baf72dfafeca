#pragma once

namespace Vela::Core
{
// Reads a table between its points along a straight line: the interpolation policy of
// TLookupTable.
//
// Value:    the table's entry type (arithmetic).
// Position: the type of a fractional table position (floating point).
template <typename Value, typename Position>
class TLinearInterpolator
{
public:
    // The value at a position from 0 to the last point: the entry at the truncated position
    // plus the fraction of the step to the next entry. The caller keeps position + 1 inside
    // the table (TLookupTable holds a guard entry for that).
    static Value Interpolate(Value const* entries, Position position)
    {
        int const index = static_cast<int>(position);
        Value const low = entries[index];
        return low + (entries[index + 1] - low) * (position - index);
    }

    // The values at count positions, each as Interpolate gives it, in passes over chunks:
    // every index and fraction first (a loop the compiler runs on vectors), then the reads
    // one by one. One loop of whole reads turns into slow emulated gathers. Positions is
    // anything that gives position n as positions[n]: an array, or a view that computes each
    // one in the first pass.
    template <class Positions>
    static void InterpolateEach(Value const* entries, Positions const& positions, Value* values, int count)
    {
        int indexes[kChunk];
        Position fractions[kChunk];
        for (int done = 0; done < count; done += kChunk)
        {
            int const chunk = count - done < kChunk ? count - done : kChunk;
            for (int n = 0; n < chunk; ++n)
            {
                Position const position = positions[done + n];
                indexes[n] = static_cast<int>(position);
                fractions[n] = position - indexes[n];
            }
            Value* const out = values + done;
            for (int n = 0; n < chunk; ++n)
            {
                Value const low = entries[indexes[n]];
                out[n] = low + (entries[indexes[n] + 1] - low) * fractions[n];
            }
        }
    }

private:
    static constexpr int kChunk = 64;
};
}
