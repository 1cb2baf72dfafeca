/*
 * Checks formulas whose unknown names become parameters that can be set after the build. Rows of
 * ParametrizedCase go through BuildAndInspect, which picks the builder by kind, and Inspect, which
 * sets the constants, evaluates, and lists the parameter names in an Outcome for comparison. The
 * other tests cover the setters, the lifetime of bound clones, a builder that has nowhere to
 * register parameters, and deep nesting. CCountingFunction supplies the instance count and the
 * evaluation log that the lifetime test reads.
 */
#include "Vela/SkinEngine/TParametrizedFunctionFormulaBuilder.h"
#include "FormulaKind.h"
#include "Vela/Math/TBinaryFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
namespace FL = Vela::Math::FunctionsLibrary;
using namespace Vela::Math;
using namespace Vela::SkinEngine;
using Vela::Containers::IConstValueIterator;
using Vela::SkinEngine::Testing::EKind;

// A function of x with a fixed value that counts its living instances and logs its
// evaluations, so that a test sees which clones a parametrized function kept.
class CCountingFunction final : public virtual IFunction
{
public:
    // The log is borrowed, and every clone writes to the same one, so the test sees evaluations of
    // clones it holds no pointer to.
    CCountingFunction(double value, std::vector<double>* log)
        : m_Value(value)
        , m_Log(log)
    {
        ++s_Living;
    }
    // Written out because a default copy would not raise the count, while the destructor would
    // still lower it for each clone.
    CCountingFunction(CCountingFunction const& other)
        : m_Value(other.m_Value)
        , m_Log(other.m_Log)
    {
        ++s_Living;
    }
    ~CCountingFunction() override { --s_Living; }

    // The stream methods touch no data and just report success.
    bool SerializeTo(Vela::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }
    char const* GetClassGUID() const override { return "{3B7E51C2-9D04-4A86-B1F3-62C8E0A7D95B}"; }
    double Evaluate(double) const override
    {
        // Allowed in a const method because the vector is reached through a pointer and is not
        // part of the object.
        m_Log->push_back(m_Value);
        return m_Value;
    }
    // The caller owns the new object. It goes through the copy constructor and so is counted.
    IFunction* Clone() const override { return new CCountingFunction(*this); }

    // Shared by the whole program and not reset, so a test must compare it with the value it had
    // at the start.
    static inline int s_Living = 0;

private:
    double m_Value;
    // Not owned. It must be alive whenever Evaluate is called, but the destructor does not use it.
    std::vector<double>* m_Log;
};

using CNames = std::vector<std::string>;
double const kPi = 3.141592653589793;

// One row: what to build, what to set, where to evaluate, and the value and names to expect.
struct ParametrizedCase
{
    char const* formula;
    EKind kind;
    // The variable names: the function's in first, the binary function's in both.
    char const* first;
    char const* second;
    // Constant parameters set before evaluating; each must be accepted.
    std::vector<std::pair<char const*, double>> constants;
    double x;
    double y;
    // Nothing when the build must fail.
    std::optional<double> value;
    // The expected names must be written in sorted order, because Walk sorts what it finds.
    // Capitals sort first, as in {"Gain", "gain"}, and a name used twice, as in "a + a", is listed
    // once.
    CNames constantNames;
    CNames functionNames;
    CNames binaryNames;
};

// What a build gave: its value and its names by kind, sorted.
struct Outcome
{
    // Stays empty when the build gave null, which is how a failing row is recognised.
    std::optional<double> value;
    CNames constantNames;
    CNames functionNames;
    CNames binaryNames;
};

// Copies the names into strings and sorts them, so the comparison does not depend on the order in
// which the listing gives them.
CNames Walk(std::unique_ptr<IConstValueIterator<char const*>> const& names)
{
    // Listings start before the first name.
    EXPECT_TRUE(names->IsEnd());
    CNames seen;
    // First() is required, since a fresh listing already reports its end and the loop would
    // otherwise see no names.
    for (names->First(); !names->IsEnd(); names->Next())
        seen.push_back(names->GetValue());
    std::sort(seen.begin(), seen.end());
    return seen;
}

// The three overloads take the same arguments and ignore those their kind does not need, which
// lets Inspect be written once for all kinds.
double Evaluate(IConstant const& constant, double, double)
{
    return constant.GetValue();
}

double Evaluate(IFunction const& function, double x, double)
{
    return function.Evaluate(x);
}

double Evaluate(IBinaryFunction const& function, double x, double y)
{
    return function.Evaluate(x, y);
}

// Borrows the built object and returns copies alone, so the Outcome can outlive it. A null object
// gives an Outcome without a value or names.
template <class Kind>
Outcome Inspect(TIParametrizedFunction<Kind>* built, ParametrizedCase const& c)
{
    Outcome outcome;
    if (built == nullptr)
        return outcome;
    for (auto const& [name, value] : c.constants)
        EXPECT_TRUE(built->SetConstantParameter(name, value)) << name;
    EXPECT_NE(nullptr, built->GetFunction());
    // Evaluated after the constants are set. Parameters left unset keep their defaults: 0 for a
    // constant, the identity for a function, the average for a binary function.
    outcome.value = Evaluate(*built->GetFunction(), c.x, c.y);
    outcome.constantNames = Walk(built->GetConstantParameterNames());
    outcome.functionNames = Walk(built->GetFunctionParameterNames());
    outcome.binaryNames = Walk(built->GetBinaryFunctionParameterNames());
    return outcome;
}

Outcome BuildAndInspect(ParametrizedCase const& c)
{
    switch (c.kind)
    {
    case EKind::Constant:
        // The temporary owner lives until the end of the whole return expression, so the raw
        // pointer is valid throughout Inspect.
        return Inspect(BuildParametrizedConstantFromFormula(c.formula).get(), c);
    case EKind::Function:
        return Inspect(BuildParametrizedFunctionFromFormula(c.formula, c.first).get(), c);
    case EKind::Binary:
        return Inspect(BuildParametrizedBinaryFunctionFromFormula(c.formula, c.first, c.second).get(), c);
    }
    return {};
}

// A row that must not build. The variable names are x and y for the kinds that take them, and the
// empty value marks the expected failure.
ParametrizedCase Failing(char const* formula, EKind kind)
{
    return {formula, kind, "x", "y", {}, 0.0, 0.0, std::nullopt, {}, {}, {}};
}

TEST(TParametrizedFunctionFormulaBuilderTest, TurnsUnresolvedNamesIntoParametersOfTheirShape)
{
    // A name is sorted by how it is used, so "f + f(1)" has a constant f and a separate function
    // f: 2 + 1 = 3. A library name with the wrong number of arguments is a parameter too: sin(1,
    // 2) is the average 1.5. With u = 2 and v = 4, c(u) + s(u, v) is 2 + 3 = 5.
    ParametrizedCase const cases[] = {
        {"gain * 2", EKind::Constant, nullptr, nullptr, {{"gain", 0.25}}, 0, 0, 0.5, {"gain"}, {}, {}},
        {"a + a", EKind::Constant, nullptr, nullptr, {{"a", 3.0}}, 0, 0, 6.0, {"a"}, {}, {}},
        {"Gain + gain", EKind::Constant, nullptr, nullptr, {{"gain", 1.0}}, 0, 0, 1.0, {"Gain", "gain"}, {}, {}},
        {"f + f(1)", EKind::Constant, nullptr, nullptr, {{"f", 2.0}}, 0, 0, 3.0, {"f"}, {"f"}, {}},
        {"curve1(level)", EKind::Constant, nullptr, nullptr, {{"level", 0.7}}, 0, 0, 0.7, {"level"}, {"curve1"}, {}},
        {"surf(a, b)",
         EKind::Constant,
         nullptr,
         nullptr,
         {{"a", 1.0}, {"b", 2.0}},
         0,
         0,
         1.5,
         {"a", "b"},
         {},
         {"surf"}},
        {"pi * r", EKind::Constant, nullptr, nullptr, {{"r", 2.0}}, 0, 0, 2.0 * kPi, {"r"}, {}, {}},
        {"sin(gain)", EKind::Constant, nullptr, nullptr, {{"gain", 0.0}}, 0, 0, 0.0, {"gain"}, {}, {}},
        {"min(a, b)", EKind::Constant, nullptr, nullptr, {{"a", 1.0}, {"b", 2.0}}, 0, 0, 1.0, {"a", "b"}, {}, {}},
        {"max(a, b)", EKind::Constant, nullptr, nullptr, {{"a", 1.0}, {"b", 2.0}}, 0, 0, 2.0, {"a", "b"}, {}, {}},
        {"sin(1, 2)", EKind::Constant, nullptr, nullptr, {}, 0, 0, 1.5, {}, {}, {"sin"}},
        {"max(1)", EKind::Constant, nullptr, nullptr, {}, 0, 0, 1.0, {}, {"max"}, {}},
        {"sin + 1", EKind::Constant, nullptr, nullptr, {{"sin", 2.0}}, 0, 0, 3.0, {"sin"}, {}, {}},
        {"x", EKind::Constant, nullptr, nullptr, {{"x", 4.0}}, 0, 0, 4.0, {"x"}, {}, {}},
        {"x", EKind::Function, "x", nullptr, {}, 5.0, 0, 5.0, {}, {}, {}},
        {"x + t", EKind::Function, "t", nullptr, {{"x", 1.0}}, 2.0, 0, 3.0, {"x"}, {}, {}},
        {"g(x) * k", EKind::Function, "x", nullptr, {{"k", 3.0}}, 4.0, 0, 12.0, {"k"}, {"g"}, {}},
        {"s(x, 1)", EKind::Function, "x", nullptr, {}, 3.0, 0, 2.0, {}, {}, {"s"}},
        {"u * v + k", EKind::Binary, "u", "v", {{"k", 1.0}}, 2.0, 3.0, 7.0, {"k"}, {}, {}},
        {"c(u) + s(u, v)", EKind::Binary, "u", "v", {}, 2.0, 4.0, 5.0, {}, {"c"}, {"s"}},
        {"2 + 3", EKind::Constant, nullptr, nullptr, {}, 0, 0, 5.0, {}, {}, {}},
        {"2 + 3", EKind::Function, "x", nullptr, {}, 0, 0, 5.0, {}, {}, {}},
        {"2 + 3", EKind::Binary, "x", "y", {}, 0, 0, 5.0, {}, {}, {}},
        // Calls without arguments, texts that are no formula, and walks that fail after a
        // placeholder was registered give nothing and leak nothing.
        Failing("f()", EKind::Constant),
        Failing(nullptr, EKind::Constant),
        Failing("", EKind::Constant),
        Failing("a + 'b'", EKind::Constant),
        Failing("f(1 + 'a')", EKind::Constant),
        Failing("g(1, 'a')", EKind::Constant),
        Failing("g('a', k)", EKind::Constant),
        Failing("sin(gain + 'a')", EKind::Constant),
        Failing("f(1 + 'a')", EKind::Function),
        Failing("g(x, 'a')", EKind::Function),
        Failing("f(1 + 'a')", EKind::Binary),
        Failing("g(x, 'a')", EKind::Binary),
    };
    for (ParametrizedCase const& c : cases)
    {
        // The table holds a row with a null formula, which is replaced by a readable text.
        SCOPED_TRACE(c.formula != nullptr ? c.formula : "(null)");
        Outcome const outcome = BuildAndInspect(c);
        // Ends the test at the first disagreement, and makes sure that both values exist before
        // they are dereferenced.
        ASSERT_EQ(c.value.has_value(), outcome.value.has_value());
        if (!c.value.has_value())
            continue;
        EXPECT_NEAR(*c.value, *outcome.value, 1e-12);
        EXPECT_EQ(c.constantNames, outcome.constantNames);
        EXPECT_EQ(c.functionNames, outcome.functionNames);
        EXPECT_EQ(c.binaryNames, outcome.binaryNames);
    }
}

TEST(TParametrizedFunctionFormulaBuilderTest, SettersRefuseNamesNotUsedInTheirWay)
{
    // Uses one parameter of each shape, so a setter can be tried with a name that exists but
    // belongs to another shape. The defaults give 0 + 1 + (1 + 2) / 2 = 2.5.
    std::unique_ptr<TIParametrizedFunction<IConstant>> const built =
        BuildParametrizedConstantFromFormula("a + f(1) + s(1, 2)");
    ASSERT_NE(nullptr, built);
    std::vector<double> log;
    CCountingFunction const function(1.0, &log);
    // Cloned because the unique_ptr deletes what it holds, which must not be the shared instance.
    std::unique_ptr<IBinaryFunction> const binary(Vela::Math::TBinaryFunction<&FL::Product>::GetInstance()->Clone());

    EXPECT_FALSE(built->SetConstantParameter("b", 1.0));
    EXPECT_FALSE(built->SetConstantParameter("f", 1.0));
    EXPECT_FALSE(built->SetConstantParameter(nullptr, 1.0));
    EXPECT_FALSE(built->SetFunctionParameter("a", &function));
    EXPECT_FALSE(built->SetFunctionParameter("s", &function));
    EXPECT_FALSE(built->SetFunctionParameter(nullptr, &function));
    EXPECT_FALSE(built->SetFunctionParameter("f", nullptr));
    EXPECT_FALSE(built->SetBinaryFunctionParameter("f", binary.get()));
    EXPECT_FALSE(built->SetBinaryFunctionParameter("s", nullptr));
    // Nothing changed: a is 0, f the identity, s the average.
    EXPECT_DOUBLE_EQ(2.5, built->GetFunction()->GetValue());

    // With the product bound to s, the value is 0 + 1 + 1 * 2 = 3. The test still owns the
    // function it passed in.
    EXPECT_TRUE(built->SetBinaryFunctionParameter("s", binary.get()));
    EXPECT_DOUBLE_EQ(3.0, built->GetFunction()->GetValue());
}

TEST(TParametrizedFunctionFormulaBuilderTest, RebindingAFunctionParameterDeletesTheOldCloneOnce)
{
    // The baseline for the counts below, taken before the block creates any instance.
    int const livingBefore = CCountingFunction::s_Living;
    {
        std::unique_ptr<TIParametrizedFunction<IConstant>> const built =
            BuildParametrizedConstantFromFormula("f(1) + f(2)");
        ASSERT_NE(nullptr, built);
        EXPECT_DOUBLE_EQ(3.0, built->GetFunction()->GetValue());

        // Locals are destroyed in reverse order, so the log goes before the clones that built
        // still holds. That works because nothing evaluates them by then and their destructor
        // leaves the log alone.
        std::vector<double> log;
        CCountingFunction const g(10.0, &log);
        CCountingFunction const h(5.0, &log);
        ASSERT_TRUE(built->SetFunctionParameter("f", &g));
        // One clone serves both calls.
        EXPECT_EQ(livingBefore + 3, CCountingFunction::s_Living);
        EXPECT_DOUBLE_EQ(20.0, built->GetFunction()->GetValue());

        ASSERT_TRUE(built->SetFunctionParameter("f", &h));
        // The count is unchanged because the clone of h replaced the clone of g. A kept old clone
        // would make it four.
        EXPECT_EQ(livingBefore + 3, CCountingFunction::s_Living);
        // Drops the entries of the earlier evaluation, so that the log shows just the calls made
        // after rebinding: one 5 for f(1) and one for f(2).
        log.clear();
        EXPECT_DOUBLE_EQ(10.0, built->GetFunction()->GetValue());
        EXPECT_EQ((std::vector<double>{5.0, 5.0}), log);
    }
    // Checked after the block has destroyed everything. A leaked clone would leave the count above
    // the baseline, and a second deletion would push it below.
    EXPECT_EQ(livingBefore, CCountingFunction::s_Living);
}

// The builder is used directly, with nothing set up to receive parameters, so unknown names fail
// as they do in a plain formula.
TEST(TParametrizedFunctionFormulaBuilderTest, WithoutATargetNamesResolveToNothing)
{
    TParametrizedFunctionFormulaBuilder<IConstant> builder;
    EXPECT_EQ(nullptr, builder.BuildFromText("gain"));
    EXPECT_EQ(nullptr, builder.BuildFromText("f(1)"));
    // Needs no parameter, so it builds, and it does so with the same builder after two failures.
    ASSERT_NE(nullptr, builder.BuildFromText("sin(pi)"));
}

TEST(TParametrizedFunctionFormulaBuilderTest, NestedLibraryCallsOverABadArgumentFailInOneWalk)
{
    // Retrying each failed library call as a parameter would walk this 2^40 times.
    std::string formula = "'a'";
    // Two rounds give sin(sin('a')). The text at the core cannot be built, so the failure has to
    // pass up through all 40 calls.
    for (int level = 0; level < 40; ++level)
        formula = "sin(" + formula + ")";
    EXPECT_EQ(nullptr, BuildParametrizedConstantFromFormula(formula.c_str()));
}
}
}
