/*
 * Picks a capacity from the current one and the count needed, rounding new sizes up to multiples
 * of four.
 */
#include "Vela/Core/CExpGrowthStrategy.h"

#include <algorithm>

namespace Vela::Core
{
namespace
{
int RoundUpToMultipleOfFour(long long value)
{
    return static_cast<int>((value + 3) / 4 * 4);
}
}

int CExpGrowthStrategy::GetNewCapacity(int capacity, int count) const
{
    // 64-bit intermediates: half again of a large capacity must not overflow.
    long long const current = capacity;
    if (current < count)
        return RoundUpToMultipleOfFour(std::max<long long>(current * 3 / 2, count));
    // Capacity 12 gives 8 here: a count of 8 keeps 12, a count of 7 shrinks to 8.
    long long const threshold = current * 2 / 3;
    if (threshold <= count)
        return capacity;
    return count == 0 ? 0 : RoundUpToMultipleOfFour(count);
}
}
