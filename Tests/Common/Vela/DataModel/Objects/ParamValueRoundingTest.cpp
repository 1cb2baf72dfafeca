/*
 * Checks the numeric rules that bring a parameter value into its range, snap it to its type and
 * shorten it to significant digits. The three functions are independent: rounding by type does not
 * clamp, and only ClampParamValue enforces a range. Much of the tables is about edge values such
 * as halves, NaN, infinities, reversed limits and scale factors that overflow.
 */
#include "Vela/DataModel/Objects/ParamValueRounding.h"

#include "Vela/DataModel/Objects/EParamType.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ParamValueRoundingTest, ClampParamValueHoldsValuesInTheRangeAndSendsNaNToTheMaximum)
{
    // Each value and what [0, 10] makes of it.
    std::pair<double, double> const cases[] = {{2.5, 2.5}, {-3.0, 0.0}, {12.0, 10.0}, {-kInf, 0.0}, {kNaN, 10.0}};
    // NaN fails every ordered comparison, so its result depends on how the clamp is written. The
    // expected outcome is the maximum, 10, not the minimum and not NaN.
    for (auto const& [value, clamped] : cases)
    {
        SCOPED_TRACE(value);
        EXPECT_EQ(clamped, ClampParamValue(value, 0.0, 10.0));
    }
    // A minimum above the maximum leaves only the maximum.
    for (double const value : {1.0, 4.0, 6.0})
    {
        SCOPED_TRACE(value);
        // Fits raising to the minimum first and then lowering to the maximum: 1 becomes 5 and then
        // 3. The order matters, since the reverse would end at 5.
        EXPECT_EQ(3.0, ClampParamValue(value, 5.0, 3.0));
    }
}

TEST(ParamValueRoundingTest, RoundParamValueSnapsToWhatEachTypeHolds)
{
    struct Case
    {
        // A plain int, so that the table can also hold codes such as 7 and -1 that name no known
        // type.
        int type;
        double value;
        double min;
        double max;
        double expected;
    };
    // The integer rows show that rounding ignores the range: -0.5 gives -1 although the minimum is
    // 0. Two-state rows compare with the midpoint: for 2 to 6 that is 4, so 4.0 gives 2 and 4.5
    // gives 6. NaN is not above the midpoint and therefore gives the minimum.
    Case const cases[] = {
        // Integers: halves away from zero.
        {kParamTypeInteger, 0.5, 0, 10, 1.0},
        {kParamTypeInteger, -0.5, 0, 10, -1.0},
        {kParamTypeInteger, 0.49, 0, 10, 0.0},
        {kParamTypeInteger, 2.5, 0, 10, 3.0},
        {kParamTypeInteger, -2.5, 0, 10, -3.0},
        {kParamTypeInteger, 0.0, 0, 10, 0.0},
        {kParamTypeInteger, 1e300, 0, 10, 1e300}, // far beyond any integer type
        // Boolean and two-state: the midpoint still gives min.
        {kParamTypeBoolean, 0.5, 0, 1, 0.0},
        {kParamTypeBoolean, 0.5001, 0, 1, 1.0},
        {kParamTypeTwoState, 4.0, 2, 6, 2.0},
        {kParamTypeTwoState, 4.5, 2, 6, 6.0},
        {kParamTypeBoolean, kNaN, 0, 1, 0.0},
        // Real and unknown codes: unchanged, never clamped.
        {kParamTypeReal, 12.34, 0, 1, 12.34},
        {7, 0.75, 0, 1, 0.75},
        {-1, -3.25, 0, 1, -3.25},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " value " << c.value);
        EXPECT_EQ(c.expected, RoundParamValue(c.type, c.value, c.min, c.max));
    }
}

TEST(ParamValueRoundingTest, IntegerRoundingLetsNonFiniteValuesThrough)
{
    // NaN never equals itself, so the check needs isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(RoundParamValue(kParamTypeInteger, kNaN, 0, 10)));
    EXPECT_EQ(kInf, RoundParamValue(kParamTypeInteger, kInf, 0, 10));
    EXPECT_EQ(-kInf, RoundParamValue(kParamTypeInteger, -kInf, 0, 10));
}

TEST(ParamValueRoundingTest, SignificantDigitsCountFromTheTruncatedLogarithm)
{
    struct Case
    {
        int digits;
        double value;
        double expected;
    };
    // The results fit a scale of ten to the power digits - trunc(log10(|value|) + 1). For 123.456
    // with two digits, 3.09 truncates to 3, so the scale is 0.1 and 12.3456 rounds to 12, giving
    // 120. For 0.0567, -0.25 truncates to 0, so the scale is 100 and 5.67 rounds to 6, giving
    // 0.06. With 400 digits the scale does not fit a double, and the value comes back unchanged.
    Case const cases[] =
        {
            {2, 0.0567, 0.06}, // one digit fewer below 0.1
            {2, 0.1234, 0.12},       {2, 123.456, 120.0},
            {3, 123456.0, 123000.0}, {3, 0.012345, 0.012},
            {2, -0.0567, -0.06},     {2, -123.456, -120.0},
            {0, 2.5, 3.0},           {-1, 2.4, 2.0}, // fewer than one digit: whole numbers
            {2, 0.0, 0.0},           {2, 1e300, 1e300},
            {2, 4.9e-324, 4.9e-324}, // its scale factor would overflow: shown as it is
            {400, 1.5, 1.5},
        };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.digits << " digits of " << c.value);
        // Scaling up and down by powers of ten can leave an error in the last bits, so this
        // comparison allows a few units in the last place.
        EXPECT_DOUBLE_EQ(c.expected, RoundToSignificantDigits(c.digits, c.value));
    }
}

TEST(ParamValueRoundingTest, SignificantDigitsReturnNonFiniteValuesUnchanged)
{
    EXPECT_TRUE(std::isnan(RoundToSignificantDigits(3, kNaN)));
    EXPECT_EQ(kInf, RoundToSignificantDigits(3, kInf));
    EXPECT_EQ(-kInf, RoundToSignificantDigits(3, -kInf));
    // Fewer than one digit means rounding to whole numbers, and infinity must pass through that
    // case as well.
    EXPECT_EQ(kInf, RoundToSignificantDigits(0, kInf));
}
}
}
