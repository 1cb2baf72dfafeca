/*
 * Checks that formula text becomes a constant, a function of one variable or a function of two,
 * and that text which cannot be built gives null. Rows of BuildCase go to ExpectBuilds, which lets
 * BuildAndEvaluate choose the builder by kind and compares the value it returns. The later tests
 * look past the value at the built objects: their classes, who owns their parts, and what
 * evaluating them costs. They also check that failed builds stay silent and that the locale does
 * not change how numbers are read.
 */
#include "FormulaKind.h"
#include "Support/CAllocationCounter.h"
#include "Support/CommaDecimalLocale.h"
#include "Vela/Math/CBinaryFunctionComposition.h"
#include "Vela/Math/CBinaryFunctionsCombination.h"
#include "Vela/Math/CConstant.h"
#include "Vela/Math/CConstantBinaryFunction.h"
#include "Vela/Math/CConstantComposition.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Math/CConstantsCombination.h"
#include "Vela/Math/CFunctionsCombination.h"
#include "Vela/Math/CFunctionsComposition.h"
#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Math/TFunction.h"
#include "Vela/SkinEngine/CBinaryFunctionFormulaBuilder.h"
#include "Vela/SkinEngine/CConstantFormulaBuilder.h"
#include "Vela/SkinEngine/CFunctionFormulaBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
namespace VELA_TEST_FILE
{
namespace FL = Vela::Math::FunctionsLibrary;
using namespace Vela::Math;
using namespace Vela::SkinEngine;
using Vela::SkinEngine::Testing::EKind;

// Holds no value. In a row it says that the build must fail, and BuildAndEvaluate returns it for a
// null result, so both sides compare through has_value().
std::optional<double> const kNothing;
// These digits round to the double nearest to pi, which keeps the comparison within the few
// last-place units that EXPECT_DOUBLE_EQ allows.
double const kPi = 3.141592653589793;

// One row of the table. Fields that the kind does not use are filled with null or 0 by the helpers
// below and are not read.
struct BuildCase
{
    // May be null: one row passes a null text and expects no object.
    char const* formula;
    EKind kind;
    // The variable names: the function's in first, the binary function's in both.
    char const* first;
    // Null for constants and one-variable functions; BuildAndEvaluate reads it in the binary case
    // alone.
    char const* second;
    double x;
    double y;
    std::optional<double> value;
};

// The built object's value at the case's arguments, or nothing when the build failed.
std::optional<double> BuildAndEvaluate(BuildCase const& c)
{
    // Each case owns the built object just inside its if statement. The value is copied into the
    // result before the object is deleted, so nothing returned refers to the tree.
    switch (c.kind)
    {
    case EKind::Constant:
        if (std::unique_ptr<IConstant> const constant = BuildConstantFromFormula(c.formula))
            return constant->GetValue();
        return kNothing;
    case EKind::Function:
        if (std::unique_ptr<IFunction> const function = BuildFunctionFromFormula(c.formula, c.first))
            return function->Evaluate(c.x);
        return kNothing;
    case EKind::Binary:
        // The temporary builder is destroyed before Evaluate runs, so the tree has to work without
        // the builder that made it.
        if (std::unique_ptr<IBinaryFunction> const function =
                CBinaryFunctionFormulaBuilder(c.first, c.second).BuildFromText(c.formula))
            return function->Evaluate(c.x, c.y);
        return kNothing;
    }
    // Reached only if kind holds a value outside the enumerators, since every case above returns
    // by itself.
    return kNothing;
}

BuildCase Constant(char const* formula, std::optional<double> value)
{
    return {formula, EKind::Constant, nullptr, nullptr, 0.0, 0.0, value};
}

BuildCase Function(char const* formula, char const* variable, double x, std::optional<double> value)
{
    return {formula, EKind::Function, variable, nullptr, x, 0.0, value};
}

BuildCase Binary(char const* formula, char const* first, char const* second, double x, double y,
                 std::optional<double> value)
{
    return {formula, EKind::Binary, first, second, x, y, value};
}

// Runs the rows in order. A row that builds when it should not, or the reverse, ends the run at
// once, while a wrong value is reported and the next row still runs.
void ExpectBuilds(std::initializer_list<BuildCase> cases)
{
    for (BuildCase const& c : cases)
    {
        // Adds the formula to any failure message, since all rows fail at the same source lines.
        SCOPED_TRACE(c.formula);
        std::optional<double> const value = BuildAndEvaluate(c);
        // Must come before the comparison: once both sides agree on having a value, testing one of
        // them is enough to dereference both.
        ASSERT_EQ(c.value.has_value(), value.has_value());
        if (value.has_value())
        {
            EXPECT_DOUBLE_EQ(*c.value, *value);
        }
    }
}

// Tells whether the object has the class Derived or one derived from it. A null object gives
// false, so a failed build shows up as a failed check and not as a crash.
template <class Derived, class Base>
bool Is(Base const* object)
{
    return dynamic_cast<Derived const*>(object) != nullptr;
}

TEST(FormulaBuildTest, EachFormulaBuildsItsValueOrNothing)
{
    // The rows fix the operator rules. Powers group from the left, so 2^3^2 is 8^2 = 64 and not
    // 2^9 = 512. The minus sign binds tighter than the power, so -2^2 is (-2)^2 = 4. Comparisons
    // give 1 or 0 and chain from the left: 3 > 2 is 1, and 1 > 1 is 0. "not" covers just its
    // operand: at x = 2, not (x > 3) is 1 and the sine term is added to it afterwards.
    ExpectBuilds({
        Constant("1+2*3", 7.0),
        Constant("2^3^2", 64.0),
        Constant("-2^2", 4.0),
        Constant("2^-1", 0.5),
        Constant("10 - 4 - 3", 3.0),
        Constant("3 > 2 > 1", 0.0),
        Constant("1 / 4", 0.25),
        // Integer modulo, not the distance function of the library.
        Constant("7.9 % 3", 1.0),
        Constant("-(-1)", 1.0),
        Constant("1 == 1", 1.0),
        Constant("1 <> 2", 1.0),
        Constant("1 <= 1", 1.0),
        Constant("1 >= 2", 0.0),
        Constant("not 0", 1.0),
        Constant("!(!3)", 1.0),
        Constant("1 and 0", 0.0),
        Constant("1 && 2", 1.0),
        Constant("0 or 0", 0.0),
        Constant("true", 1.0),
        Constant("false", 0.0),
        Constant("pi", kPi),
        Constant("PI", kNothing),
        Constant("Pi", kNothing),
        Constant("pi()", kNothing),
        Constant("x", kNothing),
        Constant("max(1)", kNothing),
        Constant("min(3, 2)", 2.0),
        Constant("max(3, 2)", 3.0),
        Constant("square(2)", kNothing),
        Constant("f(1, 2)", kNothing),
        Constant("if(1, 2, 3)", kNothing),
        Constant("min(1, 2, 3, 4)", kNothing),
        Constant("'abc'", kNothing),
        Constant("#2010-01-01#", kNothing),
        Constant("1 + 'a'", kNothing),
        Constant("1 + ", kNothing),
        Constant("(1 + 2", kNothing),
        Constant("(1 + 2))", kNothing),
        Constant("1 2", kNothing),
        Constant("1 + [2]", 3.0),
        Constant("1e5", kNothing),
        Constant("12.", kNothing),
        Constant(".5", 0.5),
        Constant("007", 7.0),
        Constant("1 | 2", 1.0),
        Constant("1 + 2 ?", 3.0),
        Constant("", kNothing),
        Constant("   ", kNothing),
        Constant(nullptr, kNothing),
        Function("x", "x", 0.25, 0.25),
        Function("sin(x)", "x", 0.5, std::sin(0.5)),
        Function("sin (x) + -x", "x", 0.5, std::sin(0.5) - 0.5),
        Function("sin(x, 1)", "x", 0.5, kNothing),
        Function("min(x, 2)", "x", 0.5, 0.5),
        Function("min(x, 2)", "x", 3.0, 2.0),
        Function("t*2", "t", 1.5, 3.0),
        Function("x*2", "t", 1.5, kNothing),
        Function("x", nullptr, 1.0, kNothing),
        // "pi" is the constant before it is a variable.
        Function("pi", "pi", 1.0, kPi),
        Function("2", "x", 5.0, 2.0),
        Function("max(x, 1) >= 0.5 and not (x > 3) + sin(x)^2 * 0.25", "x", 2.0, 1.0),
        Function("not (x > 3) + sin(x)^2 * 0.25", "x", 2.0, 1.0 + std::pow(std::sin(2.0), 2.0) * 0.25),
        Binary("x - y", "x", "y", 5.0, 2.0, 3.0),
        Binary("x ^ y", "x", "y", 2.0, 10.0, 1024.0),
        Binary("sqrt(x) * y", "x", "y", 16.0, 0.5, 2.0),
        Binary("-y + pi", "x", "y", 16.0, 0.5, kPi - 0.5),
        Binary("u / v", "u", "v", 1.0, 4.0, 0.25),
        Binary("x", "u", "v", 1.0, 4.0, kNothing),
        Binary("z", "x", "y", 1.0, 4.0, kNothing),
        // Two equal names: the name is the first variable.
        Binary("a", "a", "a", 1.0, 2.0, 1.0),
        Binary("y", nullptr, "y", 1.0, 2.0, 2.0),
    });
}

// Compares library names with the standard functions at one point, so a name bound to the wrong
// function gives a different number.
TEST(FormulaBuildTest, EveryLibraryFunctionNameCallsItsFunction)
{
    struct Case
    {
        char const* formula;
        double value;
    };
    // At 0.3 the rounding functions can be told apart: floor(-0.7) is -1, ceil(0.3) is 1, and
    // round(2.5) is 3 because halves go away from zero, where rounding halves to even would give
    // 2.
    double const x = 0.3;
    Case const cases[] = {
        {"exp(x)", std::exp(x)},   {"log(x)", std::log(x)},   {"cosh(x)", std::cosh(x)}, {"sinh(x)", std::sinh(x)},
        {"tanh(x)", std::tanh(x)}, {"sqrt(x)", std::sqrt(x)}, {"cos(x)", std::cos(x)},   {"sin(x)", std::sin(x)},
        {"tan(x)", std::tan(x)},   {"floor(x - 1)", -1.0},    {"ceil(x)", 1.0},          {"round(x + 2.2)", 3.0},
        {"abs(x - 1)", 0.7},       {"min(x, 0.1)", 0.1},      {"max(x, 0.1)", x},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.formula);
        std::unique_ptr<IFunction> const function = BuildFunctionFromFormula(c.formula, "x");
        // Stops the test before the null pointer would be used on the next line.
        ASSERT_NE(nullptr, function);
        EXPECT_DOUBLE_EQ(c.value, function->Evaluate(x));
    }
}

// Pins the class at the root of the tree for each kind. "1 + 2" must stay a combination of two
// constants; it is not folded into a single CConstant of 3.
TEST(FormulaBuildTest, EachKindMakesItsOwnObjects)
{
    std::unique_ptr<IConstant> const number = BuildConstantFromFormula("1");
    std::unique_ptr<IConstant> const constantSum = BuildConstantFromFormula("1 + 2");
    std::unique_ptr<IConstant> const constantSine = BuildConstantFromFormula("sin(1)");
    EXPECT_TRUE(Is<Vela::Math::CConstant>(number.get()));
    EXPECT_TRUE(Is<Vela::Math::CConstantsCombination>(constantSum.get()));
    EXPECT_TRUE(Is<Vela::Math::CConstantComposition>(constantSine.get()));

    std::unique_ptr<IFunction> const constantFunction = BuildFunctionFromFormula("true", "x");
    std::unique_ptr<IFunction> const functionSum = BuildFunctionFromFormula("x + 2", "x");
    EXPECT_TRUE(Is<Vela::Math::CConstantFunction>(constantFunction.get()));
    EXPECT_TRUE(Is<Vela::Math::CFunctionsCombination>(functionSum.get()));

    // Built without names, yet "x + y" and "!y" below resolve, so x and y are the default
    // variables. The same builder serves three builds, and the earlier results stay valid beside
    // the later ones.
    CBinaryFunctionFormulaBuilder builder;
    std::unique_ptr<IBinaryFunction> const binaryNumber = builder.BuildFromText("pi");
    std::unique_ptr<IBinaryFunction> const binarySum = builder.BuildFromText("x + y");
    std::unique_ptr<IBinaryFunction> const binaryNot = builder.BuildFromText("!y");
    EXPECT_TRUE(Is<Vela::Math::CConstantBinaryFunction>(binaryNumber.get()));
    EXPECT_TRUE(Is<Vela::Math::CBinaryFunctionsCombination>(binarySum.get()));
    EXPECT_TRUE(Is<Vela::Math::CBinaryFunctionComposition>(binaryNot.get()));
}

// Walks into built trees and compares addresses with the shared instances. A tree that owns its
// parts deletes them, so a shared instance placed in one would be destroyed along with it.
TEST(FormulaBuildTest, TreesHoldFreshClonesNeverTheSharedInstances)
{
    // The chain applies the operand, then the function: -(sin(x)).
    std::unique_ptr<IFunction> const negatedSine = BuildFunctionFromFormula("-sin(x)", "x");
    auto const* const chain = dynamic_cast<Vela::Math::CFunctionsComposition const*>(negatedSine.get());
    ASSERT_NE(nullptr, chain);
    // The checks below index entries 0 and 1, so the count has to be settled first.
    ASSERT_EQ(2, chain->GetCount());
    EXPECT_EQ(1, chain->GetOwnership());
    EXPECT_TRUE(Is<Vela::Math::TFunction<&FL::Negate>>(chain->GetFunction(1)));
    // The class check above would also pass for the shared instance; just the address tells a
    // clone from it.
    EXPECT_NE(Vela::Math::TFunction<&FL::Negate>::GetInstance(), chain->GetFunction(1));
    // The operand sin(x) is a chain of its own: the variable is the identity function, followed by
    // the sine. For 0.5 the value goes 0.5, sin(0.5), then -sin(0.5) in the outer chain.
    auto const* const sine = dynamic_cast<Vela::Math::CFunctionsComposition const*>(chain->GetFunction(0));
    ASSERT_NE(nullptr, sine);
    EXPECT_TRUE(Is<Vela::Math::TFunction<&FL::Identity>>(sine->GetFunction(0)));
    EXPECT_NE(Vela::Math::TFunction<&FL::Identity>::GetInstance(), sine->GetFunction(0));
    EXPECT_NE(Vela::Math::TFunction<&FL::Sin>::GetInstance(), sine->GetFunction(1));
    EXPECT_DOUBLE_EQ(-std::sin(0.5), negatedSine->Evaluate(0.5));

    // The two variables become the functions X and Y, and the minus sign becomes the Difference
    // function that combines their results.
    std::unique_ptr<IBinaryFunction> const difference = CBinaryFunctionFormulaBuilder().BuildFromText("x - y");
    auto const* const combination = dynamic_cast<Vela::Math::CBinaryFunctionsCombination const*>(difference.get());
    ASSERT_NE(nullptr, combination);
    EXPECT_TRUE(Is<Vela::Math::TBinaryFunction<&FL::X>>(combination->GetFunc1()));
    EXPECT_NE(Vela::Math::TBinaryFunction<&FL::X>::GetInstance(), combination->GetFunc1());
    EXPECT_TRUE(Is<Vela::Math::TBinaryFunction<&FL::Y>>(combination->GetFunc2()));
    EXPECT_NE(Vela::Math::TBinaryFunction<&FL::Difference>::GetInstance(), combination->GetCombineFunction());
}

TEST(FormulaBuildTest, FailedBuildsPrintNothing)
{
    // What a failed branch made is deleted; the leak check at exit sees every row here.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // The texts break at different depths: "1 +" lacks an operand, while "sin(x) + unknown" fails
    // after its left side is complete. "-(x + y)" is well formed but fails because y is not a
    // variable here.
    for (char const* formula : {"1 + 'a'", "sin(x) + unknown", "max(x, 1) * #date#", "f(x, x, x)", "-(x + y)",
                                "min(sin(x), f())", "1 +", "(1 + 2))", "\x01\xFF"})
    {
        SCOPED_TRACE(formula);
        EXPECT_EQ(nullptr, BuildFunctionFromFormula(formula, "x"));
        EXPECT_EQ(nullptr, BuildConstantFromFormula(formula));
    }
    // Fetching the text also ends the capture and restores the stream. The loop uses EXPECT
    // checks, which do not leave the test early, so both streams are given back.
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

// The value is 1.5 + 0.25 * 7 = 3.25. These numbers are exact in binary, so plain equality holds.
// A reader that followed a comma locale would stop at the point and take 1.5 as 1.
TEST(FormulaBuildTest, NumbersReadTheSameUnderACommaDecimalLocale)
{
    VELA_USE_COMMA_DECIMAL_LOCALE(locale);
    std::unique_ptr<IConstant> const constant = BuildConstantFromFormula("1.5 + .25 * 007");
    ASSERT_NE(nullptr, constant);
    EXPECT_EQ(3.25, constant->GetValue());
}

TEST(FormulaBuildTest, EvaluatingABuiltTreeAllocatesNothing)
{
    std::unique_ptr<IFunction> const function =
        BuildFunctionFromFormula("max(x, 1) >= 0.5 and not (x > 3) + sin(x)^2 * 0.25 - -x % 2", "x");
    ASSERT_NE(nullptr, function);
    double sum = 0.0;
    // Created after the build, whose allocations are therefore not counted; the loop then
    // evaluates at 16 points from -4.0 to 3.5.
    Vela::Testing::CAllocationCounter const counter;
    for (double x = -4.0; x < 4.0; x += 0.5)
        sum += function->Evaluate(x);
    EXPECT_EQ(0, counter.GetCount());
    // Uses the sum, so the evaluations have a visible result as well as a cost.
    EXPECT_GT(sum, 0.0);
}
}
}
