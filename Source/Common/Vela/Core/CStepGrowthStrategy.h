#pragma once

namespace Vela::Core
{
// Growth policy for arrays of values and objects: grows by a fixed step (at least
// to the count asked for) and shrinks to exactly the count once it falls below
// capacity minus step. Each vector keeps its own step.
class CStepGrowthStrategy
{
public:
    // Every array of the framework grows by one element at a time.
    explicit CStepGrowthStrategy(int step = 1);

    int GetStep() const { return m_Step; }

    // The capacity that a vector of the given capacity should have for count
    // elements; the vector reallocates only when the answer differs.
    int GetNewCapacity(int capacity, int count) const;

private:
    int m_Step;
};
}
