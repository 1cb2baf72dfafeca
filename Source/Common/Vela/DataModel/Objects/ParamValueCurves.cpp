/*
 * Keeps three tables that share the curve code as their index: stored names, menu names and pairs
 * of function and inverse. A curve that is added or moved must change in all of them and in the
 * enumeration together. Only the function lookup replaces unknown codes; code that indexes the
 * name tables must check the range itself.
 */
#include "Vela/DataModel/Objects/ParamValueCurves.h"

#include "Vela/Math/TFunction.h"

namespace Vela::DataModel::Objects
{
// A missing entry would still compile and leave a null pointer at the end of the table.
char const* const ParamValueCurveNames[kParamValueCurveCount] = {
    "Log3", "Log2", "Log1", "Log0", "Square Root", "Log", "Linear", "Exp", "Square", "Exp0", "Exp1", "Exp2", "Exp3",
};

// Position ties each entry to its stored name: code 5 is "Log" above and "Fast" here, code 8 is
// "Square" and "Slow 1".
char const* const ParamValueCurveMenuNames[kParamValueCurveCount] = {
    "Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",   "Linear",
    "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5",
};

void GetParamValueCurveFunctions(int curve, Math::IFunction*& function, Math::IFunction*& inverse)
{
    using namespace Math;
    using Library = IFunction* (*)();
    // The pairs mirror each other around Linear: code 12 - c holds the pair of code c with its
    // halves swapped. Code 4 gives SquareRoot and Square, code 8 gives Square and SquareRoot.
    struct CPair
    {
        Library function;
        Library inverse;
    };
    // Functions that fetch the instances, so that only the pair asked for is ever built.
    static CPair const pairs[kParamValueCurveCount] = {
        {&TFunction<&FunctionsLibrary::NormLog3>::GetInstance, &TFunction<&FunctionsLibrary::NormExp3>::GetInstance},
        {&TFunction<&FunctionsLibrary::NormLog2>::GetInstance, &TFunction<&FunctionsLibrary::NormExp2>::GetInstance},
        {&TFunction<&FunctionsLibrary::NormLog1>::GetInstance, &TFunction<&FunctionsLibrary::NormExp1>::GetInstance},
        {&TFunction<&FunctionsLibrary::Identity>::GetInstance, &TFunction<&FunctionsLibrary::Identity>::GetInstance},
        {&TFunction<&FunctionsLibrary::SquareRoot>::GetInstance, &TFunction<&FunctionsLibrary::Square>::GetInstance},
        {&TFunction<&FunctionsLibrary::NormLog>::GetInstance, &TFunction<&FunctionsLibrary::NormExp>::GetInstance},
        {&TFunction<&FunctionsLibrary::Identity>::GetInstance, &TFunction<&FunctionsLibrary::Identity>::GetInstance},
        {&TFunction<&FunctionsLibrary::NormExp>::GetInstance, &TFunction<&FunctionsLibrary::NormLog>::GetInstance},
        {&TFunction<&FunctionsLibrary::Square>::GetInstance, &TFunction<&FunctionsLibrary::SquareRoot>::GetInstance},
        {&TFunction<&FunctionsLibrary::Identity>::GetInstance, &TFunction<&FunctionsLibrary::Identity>::GetInstance},
        {&TFunction<&FunctionsLibrary::NormExp1>::GetInstance, &TFunction<&FunctionsLibrary::NormLog1>::GetInstance},
        {&TFunction<&FunctionsLibrary::NormExp2>::GetInstance, &TFunction<&FunctionsLibrary::NormLog2>::GetInstance},
        {&TFunction<&FunctionsLibrary::NormExp3>::GetInstance, &TFunction<&FunctionsLibrary::NormLog3>::GetInstance},
    };
    // This must come before the table is indexed, as the code may be any int. Both -1 and 13
    // become 6, so the caller gets Identity twice and both outputs are set for every code.
    if (curve < 0 || curve >= kParamValueCurveCount)
        curve = kParamValueCurveLinear;
    function = pairs[curve].function();
    inverse = pairs[curve].inverse();
}
}
