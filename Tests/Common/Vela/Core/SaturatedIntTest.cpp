/*
 * Checks a conversion from double to int that is defined for every case listed, where a plain cast
 * of NaN or of a value out of range is undefined behaviour.
 */
#include "Vela/Core/SaturatedInt.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::TruncateToInt;

TEST(SaturatedIntTest, TruncatesTowardZeroSaturatesAndTurnsNaNIntoZero)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case
    {
        double value;
        int expected;
    };
    // 2147483647.9 and -2147483648.9 lie just beyond the int limits but truncate exactly to them;
    // 1e10 and the infinities have to be clamped.
    Case const cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {2147483647.9, kMax},
        {-2147483648.9, kMin},
        {1e10, kMax},
        {-1e10, kMin},
        {std::numeric_limits<double>::infinity(), kMax},
        {-std::numeric_limits<double>::infinity(), kMin},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.expected, TruncateToInt(c.value));
    }
}
}
}
