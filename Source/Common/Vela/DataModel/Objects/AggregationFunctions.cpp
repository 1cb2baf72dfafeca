/*
 * Reduces the source values of a link to one number in a single forward walk, and finds the
 * function for a given text. The extremes and the relations rest on two templates, Extreme and
 * Chain, which take the comparison as a template argument, so the public functions only pick one.
 * Each walk begins with First, so the iterator may arrive at any position, and it leaves the
 * iterator moved.
 */
#include "Vela/DataModel/Objects/AggregationFunctions.h"

#include <cstring>

namespace Vela::DataModel::Objects
{
namespace
{
// Comparisons with NaN are false, so a NaN read first stays the result, while a later one is
// passed over.
template <bool (*Better)(double, double)>
double Extreme(CValueIterator& values)
{
    values.First();
    if (values.IsEnd())
        return 0.0;
    double result = values.GetCurrent().GetValue();
    for (values.Next(); !values.IsEnd(); values.Next())
    {
        double const value = values.GetCurrent().GetValue();
        if (Better(value, result))
            result = value;
    }
    return result;
}

bool IsGreater(double a, double b)
{
    return a > b;
}

bool IsLess(double a, double b)
{
    return a < b;
}

bool IsLessEqual(double a, double b)
{
    return a <= b;
}

bool IsGreaterEqual(double a, double b)
{
    return a >= b;
}

bool IsEqual(double a, double b)
{
    return a == b;
}

// Stops at the first pair that fails.
template <bool (*Holds)(double, double)>
double Chain(CValueIterator& values)
{
    values.First();
    if (values.IsEnd())
        return 1.0;
    double previous = values.GetCurrent().GetValue();
    for (values.Next(); !values.IsEnd(); values.Next())
    {
        double const value = values.GetCurrent().GetValue();
        // Comparing neighbours is enough: 0.1, 0.3, 0.2 under IsLess passes 0.1 < 0.3, then fails
        // at 0.3 < 0.2 and gives 0.
        if (!Holds(previous, value))
            return 0.0;
        previous = value;
    }
    return 1.0;
}

struct CNamedFunction
{
    char const* name;
    AggregationFunction function;
};

constexpr CNamedFunction kNamedFunctions[] = {
    {"max", &AggregateMax},     {"min", &AggregateMin},         {"mean", &AggregateMean}, {"-max", &AggregateNegMax},
    {"-min", &AggregateNegMin}, {"-mean", &AggregateNegMean},   {"<", &AggregateLess},    {"<=", &AggregateLessEqual},
    {">", &AggregateGreater},   {">=", &AggregateGreaterEqual}, {"=", &AggregateEqual},
};
}

double AggregateMax(CValueIterator& values)
{
    return Extreme<&IsGreater>(values);
}

double AggregateMin(CValueIterator& values)
{
    return Extreme<&IsLess>(values);
}

double AggregateMean(CValueIterator& values)
{
    double sum = 0.0;
    int count = 0;
    for (values.First(); !values.IsEnd(); values.Next())
    {
        sum += values.GetCurrent().GetValue();
        ++count;
    }
    // Without the count test an empty walk would divide 0.0 by 0 and answer NaN.
    return count == 0 ? 0.0 : sum / count;
}

double AggregateNegMax(CValueIterator& values)
{
    // Without values this is -0.0, which still compares equal to 0.
    return -AggregateMax(values);
}

double AggregateNegMin(CValueIterator& values)
{
    return -AggregateMin(values);
}

double AggregateNegMean(CValueIterator& values)
{
    return -AggregateMean(values);
}

double AggregateLess(CValueIterator& values)
{
    return Chain<&IsLess>(values);
}

double AggregateLessEqual(CValueIterator& values)
{
    return Chain<&IsLessEqual>(values);
}

double AggregateGreater(CValueIterator& values)
{
    return Chain<&IsGreater>(values);
}

double AggregateGreaterEqual(CValueIterator& values)
{
    return Chain<&IsGreaterEqual>(values);
}

double AggregateEqual(CValueIterator& values)
{
    return Chain<&IsEqual>(values);
}

AggregationFunction FindAggregationFunction(char const* muxFunction)
{
    if (muxFunction != nullptr)
    {
        for (CNamedFunction const& named : kNamedFunctions)
        {
            // The match is exact and case-sensitive, so "Max" ends up at the mean.
            if (std::strcmp(named.name, muxFunction) == 0)
                return named.function;
        }
    }
    return &AggregateMean;
}
}
