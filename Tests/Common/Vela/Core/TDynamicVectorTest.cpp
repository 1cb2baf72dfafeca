/*
 * Checks which items a growable array carries over when its capacity changes. The growth strategy
 * decides the new capacity, and the copier decides how items reach the new block, by bytes or by
 * assignment. An item type that counts its assignments shows how many were copied, and an array of
 * strings shows that owning items survive both growth and shrinking.
 */
#include "Vela/Core/TDynamicVector.h"

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CExpGrowthStrategy.h"
#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/TEqualOperatorCopier.h"
#include "Vela/Core/TMemoryCopier.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

// Counts assignments, to see how many items a reallocation copies.
struct CCountedItem
{
    CCountedItem() = default;
    // With no copy constructor, copying an item has to go through the counted assignment.
    CCountedItem(CCountedItem const&) = delete;
    CCountedItem& operator=(CCountedItem const& other)
    {
        value = other.value;
        ++s_Assignments;
        return *this;
    }

    int value = -1;
    static int s_Assignments;
};
int CCountedItem::s_Assignments = 0;

TEST(TDynamicVectorTest, GrowthKeepsTheItemsInUse)
{
    TDynamicVector<double, CExpGrowthStrategy, TMemoryCopier> vector;
    for (int i = 0; i < 50; ++i)
    {
        vector.SetCount(i + 1, false);
        vector.GetData()[i] = i * 0.5;
    }
    // The count passes 48 on the way to 50, and the next capacity of the exponential strategy is
    // 72.
    EXPECT_EQ(72, vector.GetCapacity());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(i * 0.5, vector.GetData()[i]);
}

TEST(TDynamicVectorTest, ShrinkingCopiesOnlyTheItemsThatFitTheNewCapacity)
{
    TDynamicVector<CCountedItem, CStepGrowthStrategy, TEqualOperatorCopier> vector(10);
    for (int i = 0; i < 10; ++i)
        vector.GetData()[i].value = i;
    // The counter is static and shared by the tests, so it starts from zero right before the call
    // under test.
    CCountedItem::s_Assignments = 0;

    vector.SetCount(4, true);

    EXPECT_EQ(4, vector.GetCapacity());
    EXPECT_EQ(4, CCountedItem::s_Assignments);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i, vector.GetData()[i].value);
}

TEST(TDynamicVectorTest, GrowingCopiesOnlyTheOldCount)
{
    TDynamicVector<CCountedItem, CStepGrowthStrategy, TEqualOperatorCopier> vector(4);
    vector.GetData()[0].value = 5;
    // Lowers the count to 1 but keeps the block of four, so count and capacity differ when the
    // array grows.
    vector.SetCount(1, false);
    CCountedItem::s_Assignments = 0;

    vector.SetCount(6, false);

    EXPECT_EQ(1, CCountedItem::s_Assignments);
    EXPECT_EQ(5, vector.GetData()[0].value);
    // The second item was outside the count, so its place in the new block holds a
    // default-constructed item.
    EXPECT_EQ(-1, vector.GetData()[1].value);
}

TEST(TDynamicVectorTest, AssignmentCopierKeepsOwningItemsIntact)
{
    // A byte copy would leave two strings sharing one buffer and free it twice.
    TDynamicVector<CCharString, CStepGrowthStrategy, TEqualOperatorCopier> strings(2);
    strings.GetData()[0] = "Off";
    strings.GetData()[1] = "On";
    // Moves the strings to a larger block, and the next call moves the remaining one to a smaller
    // block.
    strings.SetCount(20, false);
    strings.SetCount(1, true);
    EXPECT_STREQ("Off", strings.GetData()[0]);
    EXPECT_EQ(1, strings.GetCapacity());
}
}
}
