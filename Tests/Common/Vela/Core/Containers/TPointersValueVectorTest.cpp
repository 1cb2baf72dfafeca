/*
 * Checks that the vector keeps pointers to the caller's objects, even after growing from 2 slots
 * to 3, so those objects must outlive it.
 */
#include "Vela/Core/Containers/TPointersValueVector.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
struct CShape
{
    int id;
};

TEST(TPointersValueVectorTest, HandsOutTheObjectsItWasGivenWithoutCopyingThem)
{
    Vela::Containers::TPointersValueVector<CShape> shapes;
    EXPECT_EQ(0, shapes.GetCount());
    CShape const a{1};
    CShape const b{2};
    shapes.SetCount(2);
    shapes.SetValue(0, a);
    shapes.SetValue(1, b);
    // Slot 2 is never set, so it is not read.
    shapes.SetCount(3);
    EXPECT_EQ(3, shapes.GetCount());
    EXPECT_EQ(&a, &shapes.GetValue(0));
    EXPECT_EQ(2, shapes.GetValue(1).id);
}
}
}
