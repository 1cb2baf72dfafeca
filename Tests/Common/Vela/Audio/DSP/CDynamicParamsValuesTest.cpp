/*
 * Checks that a resizable value list keeps its contents across resizing and that copies are deep
 * and take over the source's count.
 */
#include "Vela/Audio/DSP/CDynamicParamsValues.h"

#include "Vela/Audio/DSP/CParamsValues.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::DSP::CDynamicParamsValues;

TEST(CDynamicParamsValuesTest, GrowingKeepsTheFirstValues)
{
    double const table[] = {1.0, 2.0, 3.0};
    CDynamicParamsValues values(3, table);
    // Shrinking to 2 first leaves only two values in use, so the third is not checked after
    // growing to 9.
    values.SetCount(2);
    values.SetCount(9);
    ASSERT_EQ(9, values.GetCount());
    EXPECT_EQ(1.0, values.GetValue(0));
    EXPECT_EQ(2.0, values.GetValue(1)) << "a reallocation keeps the values in use";
}

TEST(CDynamicParamsValuesTest, CopyFromAndAssignmentTakeTheWholeSource)
{
    double const table[] = {4.0, 5.0};
    Vela::Audio::DSP::CParamsValues source(2, table);
    CDynamicParamsValues values(6);
    values.CopyFrom(source);
    ASSERT_EQ(2, values.GetCount());
    EXPECT_EQ(5.0, values.GetValue(1));

    CDynamicParamsValues assigned(1);
    assigned = values;
    ASSERT_EQ(2, assigned.GetCount());
    EXPECT_EQ(4.0, assigned.GetValue(0));
    // Writing to the target must leave the source at 4.0, which shared storage would not.
    assigned.SetValue(0, 8.0);
    EXPECT_EQ(4.0, values.GetValue(0));

    CDynamicParamsValues copy(assigned);
    EXPECT_EQ(8.0, copy.GetValue(0));
    // An empty source must shrink the target to 0.
    assigned = CDynamicParamsValues();
    EXPECT_EQ(0, assigned.GetCount());
}
}
}
