/*
 * Checks the objects that wrap the library's functions of one argument. One table of shared
 * instances and plain functions serves two tests: the common check of instance and clones, and a
 * comparison of every row with every other. A third test evaluates chosen objects where the
 * library's answer is a matter of convention.
 */
#include "Vela/Math/TFunction.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Math;
namespace FL = FunctionsLibrary;
using SharedRow = Testing::TSharedMemberRow<IFunction, double (*)(double)>;

// Holds pointers to the GetInstance functions and not their results, so an instance is asked for
// when a test reaches its row.
SharedRow const kMembers[] = {
    {"Identity", TFunction<&FL::Identity>::GetInstance, FL::Identity},
    {"Negate", TFunction<&FL::Negate>::GetInstance, FL::Negate},
    {"Square", TFunction<&FL::Square>::GetInstance, FL::Square},
    {"SquareRoot", TFunction<&FL::SquareRoot>::GetInstance, FL::SquareRoot},
    {"Exp", TFunction<&FL::Exp>::GetInstance, FL::Exp},
    {"Log", TFunction<&FL::Log>::GetInstance, FL::Log},
    {"NormExp", TFunction<&FL::NormExp>::GetInstance, FL::NormExp},
    {"NormLog", TFunction<&FL::NormLog>::GetInstance, FL::NormLog},
    {"NormExp1", TFunction<&FL::NormExp1>::GetInstance, FL::NormExp1},
    {"NormLog1", TFunction<&FL::NormLog1>::GetInstance, FL::NormLog1},
    {"NormExp2", TFunction<&FL::NormExp2>::GetInstance, FL::NormExp2},
    {"NormLog2", TFunction<&FL::NormLog2>::GetInstance, FL::NormLog2},
    {"NormExp3", TFunction<&FL::NormExp3>::GetInstance, FL::NormExp3},
    {"NormLog3", TFunction<&FL::NormLog3>::GetInstance, FL::NormLog3},
    {"TodB", TFunction<&FL::TodB>::GetInstance, FL::TodB},
    {"FromdB", TFunction<&FL::FromdB>::GetInstance, FL::FromdB},
    {"Not", TFunction<&FL::Not>::GetInstance, FL::Not},
    {"Cos", TFunction<&FL::Cos>::GetInstance, FL::Cos},
    {"Sin", TFunction<&FL::Sin>::GetInstance, FL::Sin},
    {"Tan", TFunction<&FL::Tan>::GetInstance, FL::Tan},
    {"Cosh", TFunction<&FL::Cosh>::GetInstance, FL::Cosh},
    {"Sinh", TFunction<&FL::Sinh>::GetInstance, FL::Sinh},
    {"Tanh", TFunction<&FL::Tanh>::GetInstance, FL::Tanh},
    {"Floor", TFunction<&FL::Floor>::GetInstance, FL::Floor},
    {"Ceil", TFunction<&FL::Ceil>::GetInstance, FL::Ceil},
    {"Round", TFunction<&FL::Round>::GetInstance, FL::Round},
    {"Abs", TFunction<&FL::Abs>::GetInstance, FL::Abs},
};

TEST(TFunctionTest, EveryMemberHasOneSharedInstanceThatOutlivesItsClones)
{
    for (SharedRow const& row : kMembers)
    {
        SCOPED_TRACE(row.name);
        // 0.75 goes to both the object and the library function, whose direct result is the exact
        // value expected.
        Testing::ExpectOneSharedInstanceThatOutlivesItsClones(row.getInstance, row.function(0.75), 0.75);
    }
}

// Compares the 27 rows in both orders, 702 comparisons, so a row that repeats another's class is
// reported with both names.
TEST(TFunctionTest, MembersAreDistinctClassesWithDistinctInstances)
{
    for (SharedRow const& row : kMembers)
    {
        for (SharedRow const& other : kMembers)
        {
            // Rows are told apart by their address; without this each would be compared with
            // itself and fail.
            if (&row == &other)
                continue;
            SCOPED_TRACE(::testing::Message() << row.name << " / " << other.name);
            EXPECT_NE(row.getInstance(), other.getInstance());
            // The id is what a stored record names its class by, so two classes sharing one could
            // not be told apart on reading.
            EXPECT_STRNE(row.getInstance()->GetClassGUID(), other.getInstance()->GetClassGUID());
        }
    }
}

TEST(TFunctionTest, ObjectsEvaluateTheLibraryEdgeValues)
{
    struct Case
    {
        IFunction const* function;
        double x;
        double expected;
    };
    // The root of a negative number is 0 and not NaN. Round takes halves away from zero, so 2.5
    // gives 3 and -0.5 gives -1. Not gives 0 for any nonzero input shown, here -3. 20 dB is a
    // factor of 10.
    Case const cases[] = {
        {TFunction<&FL::SquareRoot>::GetInstance(), -4.0, 0.0}, {TFunction<&FL::SquareRoot>::GetInstance(), 4.0, 2.0},
        {TFunction<&FL::Round>::GetInstance(), 2.5, 3.0},       {TFunction<&FL::Round>::GetInstance(), -0.5, -1.0},
        {TFunction<&FL::Not>::GetInstance(), 0.0, 1.0},         {TFunction<&FL::Not>::GetInstance(), -3.0, 0.0},
        {TFunction<&FL::FromdB>::GetInstance(), 20.0, 10.0},
    };
    for (Case const& c : cases)
    {
        // The rows have no names, so the class id and x identify the one that failed.
        SCOPED_TRACE(::testing::Message() << c.function->GetClassGUID() << " at " << c.x);
        EXPECT_EQ(c.expected, c.function->Evaluate(c.x));
    }
}
}
}
