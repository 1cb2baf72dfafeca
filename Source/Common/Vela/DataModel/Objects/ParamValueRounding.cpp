#include "Vela/DataModel/Objects/ParamValueRounding.h"

#include "Vela/DataModel/Objects/EParamType.h"

#include <cmath>

namespace Vela::DataModel::Objects
{
namespace
{
// Works in doubles throughout: a cast to an integer type would be undefined beyond its range.
double RoundHalfAwayFromZero(double value)
{
    if (value > 0.0)
        return std::floor(value + 0.5);
    if (value < 0.0)
        return -std::floor(-value + 0.5);
    return value;
}

double RoundMagnitude(int digits, double magnitude)
{
    if (digits < 1)
        return std::floor(magnitude + 0.5);
    double const k = digits - std::trunc(std::log10(magnitude) + 1.0);
    double const scale = std::pow(10.0, k);
    // A subnormal value or an absurd digit count would need a factor beyond the double
    // range; such a value has nothing sensible to round and is shown as it is.
    if (!std::isfinite(scale) || scale == 0.0)
        return magnitude;
    return std::floor(magnitude * scale + 0.5) / scale;
}
}

double ClampParamValue(double value, double min, double max)
{
    // The minimum test leaves NaN alone; the maximum test then turns it into the maximum.
    if (min > value)
        value = min;
    if (!(max >= value))
        value = max;
    return value;
}

double RoundParamValue(int type, double value, double min, double max)
{
    switch (type)
    {
    case kParamTypeInteger:
        return RoundHalfAwayFromZero(value);
    case kParamTypeBoolean:
    case kParamTypeTwoState:
        return (value - min) > (max - min) * 0.5 ? max : min;
    default:
        return value;
    }
}

double RoundToSignificantDigits(int digits, double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    if (value > 0.0)
        return RoundMagnitude(digits, value);
    return -RoundMagnitude(digits, -value);
}
}
