/*
 * Looks up the curve and inverse function for each parameter curve code and checks them with the
 * two name tables. GetParamValueCurveFunctions returns shared instances through two pointer
 * references, so the tests compare addresses as well as results. Codes outside the table must
 * still give a usable pair, the identity twice.
 */
#include "Vela/DataModel/Objects/ParamValueCurves.h"

#include "Vela/Math/TFunction.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using namespace Vela::Math;

// Gives the one shared object that wraps a library function. Repeated calls with the same function
// must return the same pointer, or the address comparisons below would fail.
template <double (*Function)(double)>
IFunction* Shared()
{
    return TFunction<Function>::GetInstance();
}

TEST(ParamValueCurvesTest, EveryCodeHasItsNamesAndItsSharedPair)
{
    using L = IFunction*;
    struct Case
    {
        int code;
        char const* name;
        char const* menuName;
        L curve;
        L inverse;
    };
    // The table is symmetric around code 6: codes c and 12 - c hold the same two functions with
    // curve and inverse swapped. Code 4, for example, is square root with square, and code 8 is
    // square with square root. Codes 3 and 9 have their own names but map to the identity, just
    // like code 6.
    Case const cases[] = {
        {0, "Log3", "Fast 5", Shared<&FunctionsLibrary::NormLog3>(), Shared<&FunctionsLibrary::NormExp3>()},
        {1, "Log2", "Fast 4", Shared<&FunctionsLibrary::NormLog2>(), Shared<&FunctionsLibrary::NormExp2>()},
        {2, "Log1", "Fast 3", Shared<&FunctionsLibrary::NormLog1>(), Shared<&FunctionsLibrary::NormExp1>()},
        {3, "Log0", "Fast 2", Shared<&FunctionsLibrary::Identity>(), Shared<&FunctionsLibrary::Identity>()},
        {4, "Square Root", "Fast 1", Shared<&FunctionsLibrary::SquareRoot>(), Shared<&FunctionsLibrary::Square>()},
        {5, "Log", "Fast", Shared<&FunctionsLibrary::NormLog>(), Shared<&FunctionsLibrary::NormExp>()},
        {6, "Linear", "Linear", Shared<&FunctionsLibrary::Identity>(), Shared<&FunctionsLibrary::Identity>()},
        {7, "Exp", "Slow", Shared<&FunctionsLibrary::NormExp>(), Shared<&FunctionsLibrary::NormLog>()},
        {8, "Square", "Slow 1", Shared<&FunctionsLibrary::Square>(), Shared<&FunctionsLibrary::SquareRoot>()},
        {9, "Exp0", "Slow 2", Shared<&FunctionsLibrary::Identity>(), Shared<&FunctionsLibrary::Identity>()},
        {10, "Exp1", "Slow 3", Shared<&FunctionsLibrary::NormExp1>(), Shared<&FunctionsLibrary::NormLog1>()},
        {11, "Exp2", "Slow 4", Shared<&FunctionsLibrary::NormExp2>(), Shared<&FunctionsLibrary::NormLog2>()},
        {12, "Exp3", "Slow 5", Shared<&FunctionsLibrary::NormExp3>(), Shared<&FunctionsLibrary::NormLog3>()},
    };
    // Stops the test if the number of curves changes, because the loop uses each code as an index
    // into both name arrays.
    ASSERT_EQ(kParamValueCurveCount, static_cast<int>(std::size(cases)));
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_STREQ(c.name, ParamValueCurveNames[c.code]);
        EXPECT_STREQ(c.menuName, ParamValueCurveMenuNames[c.code]);
        // Starting from null makes a lookup that leaves an output unset fail the comparison.
        IFunction* curve = nullptr;
        IFunction* inverse = nullptr;
        GetParamValueCurveFunctions(c.code, curve, inverse);
        EXPECT_EQ(c.curve, curve);
        EXPECT_EQ(c.inverse, inverse);
        // Each pair undoes itself on the unit interval.
        EXPECT_NEAR(0.3, inverse->Evaluate(curve->Evaluate(0.3)), 1e-12);
    }
    // The named constant for the linear curve has to stay at the index whose name is "Linear" and
    // whose pair is the identity.
    EXPECT_EQ(6, kParamValueCurveLinear);
}

TEST(ParamValueCurvesTest, UnknownCodesGiveTheIdentityTwice)
{
    // Valid codes run from 0 to 12, so -1 and 13 test the values just outside each end.
    for (int code : {-1, 13, 1000})
    {
        SCOPED_TRACE(code);
        IFunction* curve = nullptr;
        IFunction* inverse = nullptr;
        GetParamValueCurveFunctions(code, curve, inverse);
        EXPECT_EQ(Shared<&FunctionsLibrary::Identity>(), curve);
        EXPECT_EQ(Shared<&FunctionsLibrary::Identity>(), inverse);
    }
}
}
}
