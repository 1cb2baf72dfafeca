/*
 * Checks that adding a vector to a point works per axis and stops at the int limits, so INT_MAX -
 * 1 plus 5 gives INT_MAX.
 */
#include "Vela/Core/C2DPoint.h"

#include <climits>
#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

TEST(C2DPointTest, AddingAVectorMovesEachAxisAndSaturates)
{
    C2DPoint point(1, 2);
    point += C2DVector(10, -20);
    EXPECT_EQ(C2DPoint(11, -18), point);
    EXPECT_NE(C2DPoint(11, 18), point);
    point = C2DPoint(INT_MAX - 1, INT_MIN + 1);
    point += C2DVector(5, -5);
    EXPECT_EQ(C2DPoint(INT_MAX, INT_MIN), point);
}
}
}
