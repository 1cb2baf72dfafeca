#pragma once

namespace Vela::Core
{
// Growth policy for text and for arrays that grow an item at a time: grows by half,
// in capacities that are multiples of 4 (4, 8, 12, 20, 32, 48, 72 ...), and gives memory back only once the count falls
// below two thirds of the capacity, so that small changes back and forth never
// reallocate.
class CExpGrowthStrategy
{
public:
    // The capacity that a vector of the given capacity should have for count
    // elements; the vector reallocates only when the answer differs.
    int GetNewCapacity(int capacity, int count) const;
};
}
