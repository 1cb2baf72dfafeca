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
};
}
