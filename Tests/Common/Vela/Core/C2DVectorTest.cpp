/*
 * Checks that Negate flips both components in place; INT_MIN has no positive counterpart in int,
 * so it becomes INT_MAX.
 */
#include "Vela/Core/C2DVector.h"

#include <climits>
#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

TEST(C2DVectorTest, NegateFlipsBothComponentsAndSaturatesTheMostNegativeInt)
{
    C2DVector vector(3, -4);
    vector.Negate();
    EXPECT_EQ(C2DVector(-3, 4), vector);
    C2DVector extreme(INT_MIN, INT_MAX);
    extreme.Negate();
    EXPECT_EQ(C2DVector(INT_MAX, -INT_MAX), extreme);
}
}
}
