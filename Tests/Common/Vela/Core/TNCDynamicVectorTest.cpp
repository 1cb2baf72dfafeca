/*
 * Fixes the capacities that the exponential and step strategies choose, and what happens to the
 * content of a vector that does not copy its items. SetCount passes the requested count to the
 * strategy, and the block is replaced when the capacity changes. The tables pair a starting
 * capacity and a request with the capacity that must result. With freeMemory false a smaller count
 * keeps the block; with true it may shrink or, at zero, release it.
 */
#include "Vela/Core/TNCDynamicVector.h"

#include "Vela/Core/CExpGrowthStrategy.h"
#include "Vela/Core/CStepGrowthStrategy.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;
using CExpVector = TNCDynamicVector<int, CExpGrowthStrategy>;
using CStepVector = TNCDynamicVector<int, CStepGrowthStrategy>;

// An exponential vector of exactly the given capacity (a multiple of 4).
void GrowTo(CExpVector& vector, int capacity)
{
    vector.SetCount(capacity, false);
    // A failed ASSERT leaves this helper but not the calling test, which then goes on with the
    // wrong capacity.
    ASSERT_EQ(capacity, vector.GetCapacity());
}

TEST(TNCDynamicVectorTest, ExponentialGrowthByOneWalksThroughTheCapacitySequence)
{
    CExpVector vector;
    EXPECT_EQ(nullptr, vector.GetData());
    EXPECT_EQ(0, vector.GetCapacity());
    std::vector<int> capacities;
    std::vector<int> reallocatedAt;
    for (int count = 1; count <= 72; ++count)
    {
        // A changed capacity is taken as the sign of a reallocation.
        int const before = vector.GetCapacity();
        vector.SetCount(count, false);
        EXPECT_EQ(count, vector.GetCount());
        if (vector.GetCapacity() != before)
        {
            capacities.push_back(vector.GetCapacity());
            reallocatedAt.push_back(count);
        }
    }
    // Each capacity is one and a half times the last, rounded up to a multiple of 4: 12 gives 18,
    // so 20, and 20 gives 30, so 32.
    EXPECT_EQ((std::vector<int>{4, 8, 12, 20, 32, 48, 72}), capacities);
    // Reallocation comes one item past each full block: capacity 20 holds until a count of 21.
    EXPECT_EQ((std::vector<int>{1, 5, 9, 13, 21, 33, 49}), reallocatedAt);
}

TEST(TNCDynamicVectorTest, ExponentialCapacityTransitions)
{
    struct Case
    {
        int capacity;
        int count;
        bool freeMemory;
        int newCapacity;
    };
    // Two thirds of 72 is 48: a count of 47 lies below that and shrinks to 48, while 48 itself
    // keeps 72. A count of 0 releases the block only with freeMemory.
    Case const cases[] = {
        {8, 9, false, 12}, {12, 13, false, 20}, {4, 5, false, 8},   {8, 4, true, 4}, // below two thirds: shrinks to the count rounded up to 4
        {8, 5, true, 8},                                                             // at two thirds: stays
        {8, 4, false, 8},                                                            // never shrinks without freeMemory
        {12, 7, true, 8},  {12, 8, true, 12},   {4, 1, true, 4}, // a count of 1 rounds up to the same 4
        {72, 3, true, 4},  {72, 47, true, 48},  {72, 48, true, 72}, {12, 0, true, 0}, {12, 0, false, 12},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.capacity << " -> " << c.count << (c.freeMemory ? " free" : ""));
        CExpVector vector;
        GrowTo(vector, c.capacity);
        vector.SetCount(c.count, c.freeMemory);
        EXPECT_EQ(c.count, vector.GetCount());
        EXPECT_EQ(c.newCapacity, vector.GetCapacity());
        // The data pointer is null exactly when the capacity is zero.
        EXPECT_EQ(c.newCapacity == 0, vector.GetData() == nullptr);
    }
}

TEST(TNCDynamicVectorTest, StepCapacityTransitions)
{
    struct Case
    {
        int capacity;
        int step;
        int count;
        bool freeMemory;
        int newCapacity;
    };
    // Growth takes the larger of capacity + step and the count: from 4 with step 3, a count of 5
    // gives 7, while with step 1 a count of 9 gives 9. For shrinking, capacity 10 and step 3 put
    // the limit at 7, so 6 shrinks and 7 stays.
    const Case
        cases[] =
            {
                {4, 1, 5, false, 5},  {4, 1, 9, false, 9},   {0, 1, 1, false, 1},
                {4, 3, 5, false, 7}, // grows by the step when that is more than asked
                {10, 1, 8, true, 8}, // shrinks to exactly the count below capacity - step
                {10, 1, 9, true, 10}, {10, 1, 8, false, 10}, {10, 3, 6, true, 6},
                {10, 3, 7, true, 10}, {10, 1, 0, true, 0},
            };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.capacity << " step " << c.step << " -> " << c.count
                                        << (c.freeMemory ? " free" : ""));
        // The constructor sets the count as well as the capacity, so the vector starts full.
        CStepVector vector(c.capacity, CStepGrowthStrategy(c.step));
        EXPECT_EQ(c.capacity, vector.GetCount());
        EXPECT_EQ(c.step, vector.GetGrowth().GetStep());
        vector.SetCount(c.count, c.freeMemory);
        EXPECT_EQ(c.count, vector.GetCount());
        EXPECT_EQ(c.newCapacity, vector.GetCapacity());
        EXPECT_EQ(c.newCapacity == 0, vector.GetData() == nullptr);
    }
}

TEST(TNCDynamicVectorTest, ContentIsDroppedOnReallocationAndKeptOtherwise)
{
    CStepVector vector(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0, vector.GetData()[i]) << "new items are default-constructed";
    vector.GetData()[0] = 7;
    vector.GetData()[1] = 8;

    // Two items fit the block of three and freeMemory is false, so the block and its values stay.
    vector.SetCount(2, false);
    EXPECT_EQ(7, vector.GetData()[0]);
    EXPECT_EQ(8, vector.GetData()[1]);

    // Five items need a new block. The 7 and 8 are not carried over, and the items start again at
    // 0.
    vector.SetCount(5, false);
    // Asserted because the loop below reads five items and must not run past a smaller block.
    ASSERT_EQ(5, vector.GetCapacity());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(0, vector.GetData()[i]);
}
}
}
