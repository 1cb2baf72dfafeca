/*
 * Checks that C strings are compared by content, case included, and that null equals null but not
 * the empty text.
 */
#include "Vela/Core/CoreUtilities/CCharEquals.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::CoreUtilities::CCharEquals;

TEST(CCharEqualsTest, ComparesTextsNotPointersAndToleratesNull)
{
    CCharEquals const equals;
    // Two arrays have different addresses, so only their characters can make them equal.
    char const first[] = "gain";
    char const second[] = "gain";
    EXPECT_TRUE(equals(first, second));
    EXPECT_FALSE(equals("gain", "Gain"));
    EXPECT_TRUE(equals(nullptr, nullptr));
    EXPECT_FALSE(equals(nullptr, ""));
    EXPECT_FALSE(equals("", nullptr));
}
}
}
