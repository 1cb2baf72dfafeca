/*
 * Checks the free math functions against tables of exact results, with the weight on edges: signed
 * zeros, infinities, NaN and the ends of the 32-bit integer range. The tables hold function
 * pointers, and a loop passes each row to SameDouble, which compares more strictly than the ==
 * operator. Functions whose results are rounded, such as the normalised exponentials, are compared
 * with a tolerance instead.
 */
#include "Vela/Math/FunctionsLibrary.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
namespace FL = Vela::Math::FunctionsLibrary;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A double holds every 32-bit integer exactly, so nothing is lost in this conversion.
constexpr double kInt32Min = static_cast<double>(std::numeric_limits<std::int32_t>::min());

// Exact equality that also accepts NaN for NaN and tells the zeros apart, since
// Negate and Abs work on the sign bit.
::testing::AssertionResult SameDouble(double expected, double actual)
{
    if (std::isnan(expected) && std::isnan(actual))
        return ::testing::AssertionSuccess();
    if (expected == actual && std::signbit(expected) == std::signbit(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

using Unary = double (*)(double);
using Binary = double (*)(double, double);

struct UnaryCase
{
    char const* name;
    Unary function;
    double x;
    double expected;
};

struct BinaryCase
{
    char const* name;
    Binary function;
    double x;
    double y;
    double expected;
};

TEST(FunctionsLibraryTest, UnaryFunctionsGiveTheirTableValuesAtTheEdges)
{
    // SquareRoot gives 0 for negative numbers and NaN, where the standard square root gives NaN.
    // The NormLog family reaches minus infinity at -1, -0.1, -0.01 and -0.001 in turn, and the
    // rows beyond that point expect NaN. Not gives 1 for either zero and 0 for anything else, NaN
    // included. Ceil of -0.5 has to keep the minus sign on its zero.
    UnaryCase const cases[] = {
        {"Identity", FL::Identity, kNaN, kNaN},
        {"Negate", FL::Negate, 0.0, -0.0}, // the sign bit flips, even on zero
        {"Negate", FL::Negate, -kInf, kInf},
        {"Square", FL::Square, -0.5, 0.25},
        {"Square", FL::Square, -kInf, kInf},
        {"SquareRoot", FL::SquareRoot, -4.0, 0.0},
        {"SquareRoot", FL::SquareRoot, 4.0, 2.0},
        {"SquareRoot", FL::SquareRoot, 0.0, 0.0},
        {"SquareRoot", FL::SquareRoot, -kInf, 0.0},
        {"SquareRoot", FL::SquareRoot, kNaN, 0.0}, // NaN is not above 0
        {"SquareRoot", FL::SquareRoot, kInf, kInf},
        {"Exp", FL::Exp, -kInf, 0.0},
        {"Exp", FL::Exp, 0.0, 1.0},
        {"Log", FL::Log, 0.0, -kInf},
        {"Log", FL::Log, -0.5, kNaN},
        {"NormLog", FL::NormLog, -1.0, -kInf},
        {"NormLog", FL::NormLog, -2.0, kNaN},
        {"NormLog1", FL::NormLog1, -0.1, -kInf},
        {"NormLog2", FL::NormLog2, -0.01, -kInf},
        {"NormLog3", FL::NormLog3, -0.001, -kInf},
        {"NormLog3", FL::NormLog3, -0.5, kNaN},
        {"TodB", FL::TodB, 1.0, 0.0},
        {"TodB", FL::TodB, 0.0, -kInf},
        {"TodB", FL::TodB, -1.0, kNaN},
        {"FromdB", FL::FromdB, 0.0, 1.0},
        {"FromdB", FL::FromdB, 20.0, 10.0},
        {"FromdB", FL::FromdB, -kInf, 0.0},
        {"FromdB", FL::FromdB, kInf, kInf},
        {"Not", FL::Not, 0.0, 1.0},
        {"Not", FL::Not, -0.0, 1.0},
        {"Not", FL::Not, 0.001, 0.0},
        {"Not", FL::Not, -3.0, 0.0},
        {"Not", FL::Not, kNaN, 0.0},
        {"Not", FL::Not, -kInf, 0.0},
        {"Cos", FL::Cos, 0.0, 1.0},
        {"Sin", FL::Sin, kInf, kNaN},
        {"Tanh", FL::Tanh, -kInf, -1.0},
        {"Floor", FL::Floor, -0.5, -1.0},
        {"Floor", FL::Floor, 2.5, 2.0},
        {"Ceil", FL::Ceil, -0.5, -0.0},
        {"Ceil", FL::Ceil, 2.5, 3.0},
        {"Abs", FL::Abs, -0.0, 0.0}, // the sign bit is cleared
        {"Abs", FL::Abs, -kInf, kInf},
        {"Abs", FL::Abs, kNaN, kNaN},
    };
    for (UnaryCase const& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.name << "(" << c.x << ")");
        EXPECT_TRUE(SameDouble(c.expected, c.function(c.x)));
    }
    // 20 dB is a factor of 10, so -6 dB is 10 to the power -0.3, about 0.501187.
    EXPECT_NEAR(0.501187, FL::FromdB(-6.0), 1e-6);
}

TEST(FunctionsLibraryTest, RoundTakesHalvesAwayFromZeroInsideAndOutsideTheIntegerRange)
{
    // The row for -0.3 expects a positive zero, and SameDouble would refuse the -0.0 that
    // std::round gives. Halves move away from zero on both sides, so -2.5 becomes -3. Rows past
    // the 32-bit limits show that large values are not cut to an integer, and 1e300 has no
    // fraction left to round.
    UnaryCase const cases[] = {
        {"Round", FL::Round, 2.5, 3.0},
        {"Round", FL::Round, -2.5, -3.0},
        {"Round", FL::Round, 0.49, 0.0},
        {"Round", FL::Round, -0.5, -1.0},
        {"Round", FL::Round, 0.5, 1.0},
        {"Round", FL::Round, 0.0, 0.0},
        {"Round", FL::Round, -0.3, 0.0},
        // The last values that fit a 32-bit integer, and the first that do not.
        {"Round", FL::Round, 2147483646.5, 2147483647.0},
        {"Round", FL::Round, 2147483647.5, 2147483648.0},
        {"Round", FL::Round, -2147483647.5, -2147483648.0},
        {"Round", FL::Round, -2147483648.5, -2147483649.0},
        {"Round", FL::Round, 3e9 + 0.5, 3000000001.0},
        {"Round", FL::Round, -1e300, -1e300},
        {"Round", FL::Round, kInf, kInf},
        {"Round", FL::Round, -kInf, -kInf},
        {"Round", FL::Round, kNaN, kNaN},
    };
    for (UnaryCase const& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "Round(" << c.x << ")");
        EXPECT_TRUE(SameDouble(c.expected, c.function(c.x)));
    }
}

TEST(FunctionsLibraryTest, NormalisedPairsFixTheUnitIntervalEndsAndInvertEachOther)
{
    struct Pair
    {
        char const* name;
        Unary exp;
        Unary log;
    };
    Pair const pairs[] = {
        {"NormExp/NormLog", FL::NormExp, FL::NormLog},
        {"NormExp1/NormLog1", FL::NormExp1, FL::NormLog1},
        {"NormExp2/NormLog2", FL::NormExp2, FL::NormLog2},
        {"NormExp3/NormLog3", FL::NormExp3, FL::NormLog3},
    };
    // Within one unit in the last place of the expected value.
    auto withinOneUlp = [](double expected, double actual)
    { return actual >= std::nextafter(expected, -kInf) && actual <= std::nextafter(expected, kInf); };
    // A pair is an exponential and the logarithm that undoes it, both running from 0 to 1 over the
    // unit interval.
    for (Pair const& p : pairs)
    {
        SCOPED_TRACE(p.name);
        // 0 and 1 must map to themselves. One step of rounding is allowed, because the scaling may
        // not divide out exactly.
        for (double end : {0.0, 1.0})
        {
            EXPECT_TRUE(withinOneUlp(end, p.exp(end))) << p.exp(end);
            EXPECT_TRUE(withinOneUlp(end, p.log(end))) << p.log(end);
        }
        // The ends are left out: there both curves meet the line y = x, and the strict comparisons
        // would fail.
        for (double x : {0.1, 0.5, 0.9})
        {
            EXPECT_LT(p.exp(x), x); // convex: slow start
            EXPECT_GT(p.log(x), x); // concave: fast start
            EXPECT_NEAR(x, p.log(p.exp(x)), 1e-12);
        }
    }
    // Matches (101^0.5 - 1) / 100, about 0.0905, which is the inverse of a logarithm that reaches
    // minus infinity at -0.01.
    EXPECT_NEAR(0.0905, FL::NormExp2(0.5), 5e-5);
}

TEST(FunctionsLibraryTest, BinaryFunctionsGiveTheirTableValues)
{
    // Truth means different from 0, however small: multiplying 1e-300 by -1e-300 would underflow
    // to zero, so And has to test its arguments one by one. Min and Max return x when the
    // arguments are equal, which the signed zeros make visible. Power gives NaN for a negative
    // base with a fractional exponent. In double arithmetic 0.1 + 0.2 is not 0.3, so Equality
    // gives 0.
    BinaryCase const cases[] = {
        {"Sum", FL::Sum, 2.5, -0.5, 2.0},
        {"Difference", FL::Difference, 2.5, -0.5, 3.0},
        {"Product", FL::Product, 2.5, -0.5, -1.25},
        {"Division", FL::Division, 1.0, 0.0, kInf},
        {"Division", FL::Division, -1.0, 0.0, -kInf},
        {"Division", FL::Division, 0.0, 0.0, kNaN},
        {"Power", FL::Power, 2.0, 10.0, 1024.0},
        {"Power", FL::Power, -8.0, 1.0 / 3.0, kNaN},
        {"Module", FL::Module, 3.0, 4.0, 5.0},
        {"Module", FL::Module, -kInf, 0.0, kInf},
        {"Distance", FL::Distance, 2.0, 5.0, 3.0},
        {"Distance", FL::Distance, 5.0, 2.0, 3.0},
        {"Average", FL::Average, 1.0, 2.0, 1.5},
        {"Average", FL::Average, kInf, -kInf, kNaN},
        {"Min", FL::Min, 3.0, 3.0, 3.0},
        {"Min", FL::Min, 2.5, -0.5, -0.5},
        {"Min", FL::Min, 0.0, -0.0, 0.0}, // equal arguments give x
        {"Max", FL::Max, 3.0, 3.0, 3.0},
        {"Max", FL::Max, 2.5, -0.5, 2.5},
        {"Max", FL::Max, -0.0, 0.0, -0.0},
        {"And", FL::And, 0.5, -2.0, 1.0},
        {"And", FL::And, 0.0, 1.0, 0.0},
        {"And", FL::And, 1e-300, -1e-300, 1.0}, // no threshold
        {"Or", FL::Or, 0.0, 0.0, 0.0},
        {"Or", FL::Or, 0.0, -0.001, 1.0},
        {"Or", FL::Or, -0.0, 0.0, 0.0},
        {"Equality", FL::Equality, 0.1 + 0.2, 0.3, 0.0}, // exact, no tolerance
        {"Equality", FL::Equality, -0.0, 0.0, 1.0},
        {"Equality", FL::Equality, kNaN, kNaN, 0.0},
        {"NotEqual", FL::NotEqual, 0.1 + 0.2, 0.3, 1.0},
        {"NotEqual", FL::NotEqual, 2.0, 2.0, 0.0},
        {"LowerThan", FL::LowerThan, 2.0, 2.0, 0.0},
        {"LowerThan", FL::LowerThan, -kInf, 2.0, 1.0},
        {"LowerThanEqual", FL::LowerThanEqual, 2.0, 2.0, 1.0},
        {"LowerThanEqual", FL::LowerThanEqual, 2.5, 2.0, 0.0},
        {"GreaterThan", FL::GreaterThan, 2.0, 2.0, 0.0},
        {"GreaterThan", FL::GreaterThan, kInf, 2.0, 1.0},
        {"GreaterThanEqual", FL::GreaterThanEqual, 2.0, 2.0, 1.0},
        {"GreaterThanEqual", FL::GreaterThanEqual, -0.5, 2.0, 0.0},
        {"X", FL::X, 4.0, 9.0, 4.0},
        {"Y", FL::Y, 4.0, 9.0, 9.0},
    };
    for (BinaryCase const& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.name << "(" << c.x << ", " << c.y << ")");
        EXPECT_TRUE(SameDouble(c.expected, c.function(c.x, c.y)));
    }
}

TEST(FunctionsLibraryTest, ModuloWorksOnSaturatedTruncationsAndNeverFaults)
{
    // Both arguments are cut to 32-bit integers first, so 7.9 and 2.5 become 7 and 2 with
    // remainder 1. The remainder takes the sign of the dividend: -7 and 2 give -1, while 7 and -2
    // give 1. A divisor that truncates to 0 gives 0 and no division. Infinity saturates like any
    // large value, and 2147483647 leaves 1 when divided by 7.
    BinaryCase const cases[] = {
        {"Modulo", FL::Modulo, 7.9, 2.5, 1.0},
        {"Modulo", FL::Modulo, -7.0, 2.0, -1.0},
        {"Modulo", FL::Modulo, 7.0, -2.0, 1.0},
        {"Modulo", FL::Modulo, -7.9, -2.5, -1.0},
        {"Modulo", FL::Modulo, 5.0, 0.5, 0.0}, // the divisor truncates to 0
        {"Modulo", FL::Modulo, 5.0, -0.9, 0.0},
        {"Modulo", FL::Modulo, kInt32Min, -1.0, 0.0}, // the quotient would overflow
        {"Modulo", FL::Modulo, kNaN, 3.0, 0.0},       // NaN counts as 0
        {"Modulo", FL::Modulo, 7.0, kNaN, 0.0},
        {"Modulo", FL::Modulo, 1e12, 10.0, 7.0},   // saturates to 2147483647
        {"Modulo", FL::Modulo, -1e12, 10.0, -8.0}, // saturates to -2147483648
        {"Modulo", FL::Modulo, kInf, 7.0, 1.0},
        {"Modulo", FL::Modulo, 100.0, -kInf, 100.0},
        {"Modulo", FL::Modulo, 2147483647.9, 2147483647.0, 0.0},
    };
    for (BinaryCase const& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "Modulo(" << c.x << ", " << c.y << ")");
        EXPECT_TRUE(SameDouble(c.expected, c.function(c.x, c.y)));
    }
}

TEST(FunctionsLibraryTest, NormalizeAndDenormalizeMapBetweenARangeAndTheUnitInterval)
{
    // Normalize takes the value, then the two ends: (3 - 2) / (4 - 2) is 0.5.
    EXPECT_EQ(0.5, FL::Normalize(3.0, 2.0, 4.0));
    // With equal ends the distance from the start is returned as it is, here 5 - 2 = 3.
    EXPECT_EQ(3.0, FL::Normalize(5.0, 2.0, 2.0)); // an empty range is not divided by
    EXPECT_EQ(-1.0, FL::Normalize(1.0, 2.0, 2.0));
    // (1 - 4) / (2 - 4) is 1.5. The result is not clamped to the unit interval.
    EXPECT_EQ(1.5, FL::Normalize(1.0, 4.0, 2.0)); // reversed ranges work too
    // The way back is 2 + 0.5 * (4 - 2) = 3.
    EXPECT_EQ(3.0, FL::Denormalize(0.5, 2.0, 4.0));
    EXPECT_EQ(2.0, FL::Denormalize(0.0, 2.0, 4.0));
    EXPECT_EQ(4.0, FL::Denormalize(1.0, 2.0, 4.0));
    // An empty range has length 0, so any position in it gives the start.
    EXPECT_EQ(2.0, FL::Denormalize(7.0, 2.0, 2.0));
}
}
}
