/*
 * Computes a capacity that grows by a fixed step.
 */
#include "Vela/Core/CStepGrowthStrategy.h"

#include <algorithm>

namespace Vela::Core
{
CStepGrowthStrategy::CStepGrowthStrategy(int step)
    : m_Step(step)
{
}

int CStepGrowthStrategy::GetNewCapacity(int capacity, int count) const
{
    // 64-bit intermediates: capacity plus step must not overflow.
    long long const current = capacity;
    if (current < count)
        return static_cast<int>(std::max<long long>(current + m_Step, count));
    // With step 1 and capacity 5, a count of 4 keeps 5, while a count of 3 gives 3.
    return count < current - m_Step ? count : capacity;
}
}
