/*
 * Checks the objects that wrap the library's functions of two arguments. A table pairs each shared
 * instance with the plain function it stands for, and one test runs every row through the common
 * check of instance and clones. The two members without a shared instance are built directly, and
 * a last test fixes the order of the arguments.
 */
#include "Vela/Math/TBinaryFunction.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Math;
namespace FL = FunctionsLibrary;
using SharedRow = Testing::TSharedMemberRow<IBinaryFunction, double (*)(double, double)>;

// Every member but Module and Distance, which have no shared instance.
SharedRow const kSharedMembers[] = {
    {"Average", TBinaryFunction<&FL::Average>::GetInstance<>, FL::Average},
    {"Max", TBinaryFunction<&FL::Max>::GetInstance<>, FL::Max},
    {"Min", TBinaryFunction<&FL::Min>::GetInstance<>, FL::Min},
    {"Sum", TBinaryFunction<&FL::Sum>::GetInstance<>, FL::Sum},
    {"Difference", TBinaryFunction<&FL::Difference>::GetInstance<>, FL::Difference},
    {"Product", TBinaryFunction<&FL::Product>::GetInstance<>, FL::Product},
    {"Power", TBinaryFunction<&FL::Power>::GetInstance<>, FL::Power},
    {"Division", TBinaryFunction<&FL::Division>::GetInstance<>, FL::Division},
    {"Equality", TBinaryFunction<&FL::Equality>::GetInstance<>, FL::Equality},
    {"NotEqual", TBinaryFunction<&FL::NotEqual>::GetInstance<>, FL::NotEqual},
    {"LowerThan", TBinaryFunction<&FL::LowerThan>::GetInstance<>, FL::LowerThan},
    {"LowerThanEqual", TBinaryFunction<&FL::LowerThanEqual>::GetInstance<>, FL::LowerThanEqual},
    {"GreaterThan", TBinaryFunction<&FL::GreaterThan>::GetInstance<>, FL::GreaterThan},
    {"GreaterThanEqual", TBinaryFunction<&FL::GreaterThanEqual>::GetInstance<>, FL::GreaterThanEqual},
    {"And", TBinaryFunction<&FL::And>::GetInstance<>, FL::And},
    {"Or", TBinaryFunction<&FL::Or>::GetInstance<>, FL::Or},
    {"Modulo", TBinaryFunction<&FL::Modulo>::GetInstance<>, FL::Modulo},
    {"X", TBinaryFunction<&FL::X>::GetInstance<>, FL::X},
    {"Y", TBinaryFunction<&FL::Y>::GetInstance<>, FL::Y},
};
// A new row needs this count raised too, which keeps the table in step with the number of shared
// members.
static_assert(sizeof(kSharedMembers) / sizeof(kSharedMembers[0]) == 19, "19 of the 21 members are shared");
static_assert(!TBinaryFunction<&FL::Module>::kHasSharedInstance, "Module has no shared instance");
static_assert(!TBinaryFunction<&FL::Distance>::kHasSharedInstance, "Distance has no shared instance");

TEST(TBinaryFunctionTest, SharedMembersHaveOneInstanceThatOutlivesItsClones)
{
    for (SharedRow const& row : kSharedMembers)
    {
        SCOPED_TRACE(row.name);
        // The expected value comes from calling the library function itself at the same point, so
        // it can be compared exactly.
        Testing::ExpectOneSharedInstanceThatOutlivesItsClones(row.getInstance, row.function(7.9, 2.5), 7.9, 2.5);
    }
}

TEST(TBinaryFunctionTest, MembersWithoutSharedInstanceAreMadeByTheirUsers)
{
    TBinaryFunction<&FL::Module> const module;
    TBinaryFunction<&FL::Distance> const distance;
    // Module is the length of (3, 4), the root of 9 + 16. Distance of 2 and 5 is 3, not negative
    // although x is the smaller.
    EXPECT_EQ(5.0, module.Evaluate(3.0, 4.0));
    EXPECT_EQ(3.0, distance.Evaluate(2.0, 5.0));
    std::unique_ptr<IBinaryFunction> const clone(module.Clone());
    EXPECT_NE(&module, clone.get());
    EXPECT_STREQ(module.GetClassGUID(), clone->GetClassGUID());
    // Stored records name their class by this id, so the two must differ.
    EXPECT_STRNE(module.GetClassGUID(), distance.GetClassGUID());
}

// Uses functions for which swapping the arguments changes the result: 2 - 5 is -3, but 5 - 2 would
// be 3.
TEST(TBinaryFunctionTest, ObjectsEvaluateXThenY)
{
    IBinaryFunction const& difference = *TBinaryFunction<&FL::Difference>::GetInstance();
    IBinaryFunction const& modulo = *TBinaryFunction<&FL::Modulo>::GetInstance();
    IBinaryFunction const& lowerThan = *TBinaryFunction<&FL::LowerThan>::GetInstance();
    EXPECT_EQ(-3.0, difference.Evaluate(2.0, 5.0));
    // The result takes the sign of x, not of y; a modulo rounded towards minus infinity would give
    // 1 here and -1 on the next line.
    EXPECT_EQ(-1.0, modulo.Evaluate(-7.0, 2.0));
    EXPECT_EQ(1.0, modulo.Evaluate(7.0, -2.0));
    EXPECT_EQ(1.0, lowerThan.Evaluate(2.0, 5.0));
    EXPECT_EQ(4.0, TBinaryFunction<&FL::X>::GetInstance()->Evaluate(4.0, 9.0));
    EXPECT_EQ(9.0, TBinaryFunction<&FL::Y>::GetInstance()->Evaluate(4.0, 9.0));
}
}
}
