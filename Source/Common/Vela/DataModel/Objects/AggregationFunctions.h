#pragma once

#include "Vela/Core/Containers/IConstIterator.h"
#include "Vela/Core/TIValue.h"

// The functions that combine the source values of a multiple parameter link, each named in
// model files by its "mux_function" text.
namespace Vela::DataModel::Objects
{
using CValueIterator = Containers::IConstIterator<Core::TIConstValue<double>>;
// Walks the values from First to the end and answers one number.
using AggregationFunction = double (*)(CValueIterator& values);

// Largest, smallest and mean value, 0 without values; the negated forms answer their
// negation.
double AggregateMax(CValueIterator& values);
double AggregateMin(CValueIterator& values);
double AggregateMean(CValueIterator& values);
double AggregateNegMax(CValueIterator& values);
double AggregateNegMin(CValueIterator& values);
double AggregateNegMean(CValueIterator& values);
// 1 when every value stands in the relation to the next, else 0; 1 for one value or none.
double AggregateLess(CValueIterator& values);
double AggregateLessEqual(CValueIterator& values);
double AggregateGreater(CValueIterator& values);
double AggregateGreaterEqual(CValueIterator& values);
double AggregateEqual(CValueIterator& values);

// "max", "min", "mean", "-max", "-min", "-mean", "<", "<=", ">", ">=" or "="; a null or
// unknown name gives the mean, the model file's default.
AggregationFunction FindAggregationFunction(char const* muxFunction);
}
