/*
 * Checks that random values stay within their range, ends included.
 */
#include "Vela/System/Random.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::System;

TEST(RandomTest, ValuesStayWithinTheRangeBothEndsIncluded)
{
    SeedRandom();
    for (int i = 0; i < 1000; ++i)
    {
        double const value = RandomInRange(-2.0, 3.0);
        ASSERT_GE(value, -2.0);
        ASSERT_LE(value, 3.0);
    }
    ReseedRandom();
    // With equal ends only one value is possible.
    EXPECT_DOUBLE_EQ(0.75, RandomInRange(0.75, 0.75));
}
}
}
