/*
 * Supplies plain functions of one, two or three doubles that keep no state, so a result depends on
 * the arguments alone. Comparisons and logic answer 1.0 or 0.0 through Truth and treat any
 * non-zero number as true. Most functions let infinities and NaN pass through as the standard
 * library produces them; a few, such as SquareRoot and Modulo, replace a case without a usable
 * result by 0.
 */
#include "Vela/Math/FunctionsLibrary.h"

#include "Vela/Core/SaturatedInt.h"

#include <cmath>
#include <cstdint>

namespace Vela::Math::FunctionsLibrary
{
namespace
{
// Bounds of the doubles that truncate into a 32-bit integer; converting anything
// outside them (or NaN) would be undefined behaviour.
constexpr double kAboveInt32Max = 2147483648.0;
constexpr double kBelowInt32Min = -2147483649.0;

// Both bounds are exclusive: -2147483648.5 still truncates to the smallest integer. NaN fails both
// comparisons.
bool TruncatesIntoInt32(double x)
{
    return x > kBelowInt32Min && x < kAboveInt32Max;
}

double Truth(bool condition)
{
    return condition ? 1.0 : 0.0;
}
}

double Identity(double x)
{
    return x;
}

double Negate(double x)
{
    return -x;
}

double Square(double x)
{
    return x * x;
}

double SquareRoot(double x)
{
    // Negative input and NaN both fail the comparison and give 0.
    return x > 0.0 ? std::sqrt(x) : 0.0;
}

double Exp(double x)
{
    return std::exp(x);
}

double Log(double x)
{
    // Not guarded like SquareRoot: 0 gives minus infinity and a negative x gives NaN.
    return std::log(x);
}

// The scales multiply by 0.1, 0.01 and 0.001 rather than divide by 10, 100 and 1000:
// the two differ in the last bit, and response curves must keep mapping knob positions
// to exactly the values that saved presets were made with.
double NormExp(double x)
{
    // This is 2^x - 1, which keeps 0 at 0 and 1 at 1 and bends between them: 0.5 gives about
    // 0.414.
    return std::exp(std::log(2.0) * x) - 1.0;
}

double NormLog(double x)
{
    // Inverse of NormExp, defined for x above -1.
    return std::log(x + 1.0) / std::log(2.0);
}

double NormExp1(double x)
{
    // The same shape with base 11, bent further: 0.5 gives about 0.232. Bases 101 and 1001 below
    // give about 0.091 and 0.031.
    return (std::exp(std::log(11.0) * x) - 1.0) * 0.1;
}

double NormLog1(double x)
{
    // Undoes NormExp1; the factor 10 is the base less 1, which maps 1 to 1.
    return std::log(x * 10.0 + 1.0) / std::log(11.0);
}

double NormExp2(double x)
{
    return (std::exp(std::log(101.0) * x) - 1.0) * 0.01;
}

double NormLog2(double x)
{
    return std::log(x * 100.0 + 1.0) / std::log(101.0);
}

double NormExp3(double x)
{
    return (std::exp(std::log(1001.0) * x) - 1.0) * 0.001;
}

double NormLog3(double x)
{
    return std::log(x * 1000.0 + 1.0) / std::log(1001.0);
}

double TodB(double x)
{
    // 1 gives 0 dB, 0.5 about -6.02 and 0 minus infinity.
    return std::log10(x) * 20.0;
}

double FromdB(double x)
{
    // 0.05 is 1/20, so -20 dB gives 0.1.
    return std::pow(10.0, x * 0.05);
}

double Not(double x)
{
    return Truth(x == 0.0);
}

double Cos(double x)
{
    return std::cos(x);
}

double Sin(double x)
{
    return std::sin(x);
}

double Tan(double x)
{
    return std::tan(x);
}

double Cosh(double x)
{
    return std::cosh(x);
}

double Sinh(double x)
{
    return std::sinh(x);
}

double Tanh(double x)
{
    return std::tanh(x);
}

double Floor(double x)
{
    return std::floor(x);
}

double Ceil(double x)
{
    return std::ceil(x);
}

double Round(double x)
{
    // Shifting away from zero before truncating turns 2.5 into 3 and -2.5 into -3.
    double const shifted = x > 0.0 ? x + 0.5 : x - 0.5;
    if (TruncatesIntoInt32(shifted))
        return static_cast<double>(static_cast<std::int32_t>(shifted));
    // Beyond the integer's range (or NaN): std::round also takes halves away from zero.
    return std::round(x);
}

double Abs(double x)
{
    return std::fabs(x);
}

double Sum(double x, double y)
{
    return x + y;
}

double Difference(double x, double y)
{
    return x - y;
}

double Product(double x, double y)
{
    return x * y;
}

double Division(double x, double y)
{
    return x / y;
}

double Power(double x, double y)
{
    return std::pow(x, y);
}

double Modulo(double x, double y)
{
    int const dividend = Core::TruncateToInt(x);
    int const divisor = Core::TruncateToInt(y);
    // A zero divisor faults, and INT_MIN / -1 overflows; both give 0 (any n mod -1 is 0).
    if (divisor == 0 || divisor == -1)
        return 0.0;
    // Works on the truncated operands, and the remainder takes the dividend's sign: 7.9 and 3.2
    // give 1, -7.5 and 3 give -1. A divisor of 0.5 truncates to 0 and was answered above.
    return static_cast<double>(dividend % divisor);
}

double Module(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

double Distance(double x, double y)
{
    return std::fabs(x - y);
}

double Average(double x, double y)
{
    return (x + y) * 0.5;
}

double Min(double x, double y)
{
    // A comparison with NaN is false, so y is returned if either argument is NaN; Max does the
    // same.
    return x <= y ? x : y;
}

double Max(double x, double y)
{
    return x >= y ? x : y;
}

double And(double x, double y)
{
    // NaN differs from 0 and so counts as true.
    return Truth(x != 0.0 && y != 0.0);
}

double Or(double x, double y)
{
    return Truth(x != 0.0 || y != 0.0);
}

double Equality(double x, double y)
{
    return Truth(x == y);
}

double NotEqual(double x, double y)
{
    return Truth(x != y);
}

double LowerThan(double x, double y)
{
    return Truth(x < y);
}

double LowerThanEqual(double x, double y)
{
    return Truth(x <= y);
}

double GreaterThan(double x, double y)
{
    return Truth(x > y);
}

double GreaterThanEqual(double x, double y)
{
    return Truth(x >= y);
}

double X(double x, double)
{
    return x;
}

double Y(double, double y)
{
    return y;
}

double Normalize(double value, double min, double max)
{
    double const offset = value - min;
    // An empty range would divide by zero, so the plain offset is returned.
    if (max == min)
        return offset;
    // Not clamped: 15 in 0 to 10 gives 1.5. A reversed range works too, as 2 from 10 to 0 gives -8
    // / -10 = 0.8.
    return offset / (max - min);
}

double Denormalize(double position, double min, double max)
{
    // Reverses Normalize when the bounds differ: 0.25 in 10 to 30 gives 15.
    return (max - min) * position + min;
}
}
