// A formula as the skins' FORMULA_PARAM, FORMULA_CURVE and FORMULA_SURFACE elements give it:
// the parse, the plain and the parametrized builds of each kind, the parameters bound, and
// the built objects evaluated. Each build either gives an object or nothing; none crashes,
// overflows the stack or runs away.
#include "FuzzTargets.h"

#include "FuzzSupport.h"

#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IConstant.h"
#include "Vela/Math/IFunction.h"
#include "Vela/Math/TIParametrizedFunction.h"
#include "Vela/SkinEngine/CBinaryFunctionFormulaBuilder.h"
#include "Vela/SkinEngine/CConstantFormulaBuilder.h"
#include "Vela/SkinEngine/CFormulaParse.h"
#include "Vela/SkinEngine/CFunctionFormulaBuilder.h"
#include "Vela/SkinEngine/TParametrizedFunctionFormulaBuilder.h"

#include <memory>
#include <string>

namespace Fuzz
{
namespace
{
using namespace Vela::Math;

// Negative, zero, fractional and very large values; the two-argument overload tries each pair, 6 *
// 6 = 36 calls.
double const kArguments[] = {-1.0e6, -1.0, 0.0, 0.5, 3.0, 1.0e9};

// The overloads accept null, since a text that builds nothing is a valid outcome. Results are
// dropped: any number will do, as long as the call returns.
void Evaluate(IConstant const* constant)
{
    if (constant != nullptr)
        constant->GetValue();
}

void Evaluate(IFunction const* function)
{
    if (function != nullptr)
        for (double const x : kArguments)
            function->Evaluate(x);
}

void Evaluate(IBinaryFunction const* function)
{
    if (function != nullptr)
        for (double const x : kArguments)
            for (double const y : kArguments)
                function->Evaluate(x, y);
}

// Calls bind once for each name listed. An object without parameters must still give an iterator,
// an empty one, so null fails here.
template <class Bind>
void ForEachName(std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> const& names, Bind bind)
{
    Require(names != nullptr, "a parametrized object lists its parameters");
    for (names->First(); !names->IsEnd(); names->Next())
        bind(names->GetValue());
}

// Every parameter of the parametrized object bound (a constant, a scaling, a sum), then the
// object evaluated.
template <class Kind>
void BindAndEvaluate(std::unique_ptr<TIParametrizedFunction<Kind>> const& parametrized)
{
    if (parametrized == nullptr)
        return;
    // Kept for the life of the process, one pair for each Kind, because the parametrized objects
    // are handed raw pointers to them. At x = 3 the scaling gives 6, and at 3 and 0.5 the sum
    // gives 3.5.
    static std::unique_ptr<IFunction> const s_Scaling = Vela::SkinEngine::BuildFunctionFromFormula("2*x", "x");
    static std::unique_ptr<IBinaryFunction> const s_Sum =
        Vela::SkinEngine::CBinaryFunctionFormulaBuilder("x", "y").BuildFromText("x+y");
    Require(s_Scaling != nullptr && s_Sum != nullptr, "the bound functions build");
    // Binding comes before GetFunction, so the object is evaluated with its parameters set; a name
    // that the object itself lists must be accepted.
    ForEachName(parametrized->GetConstantParameterNames(), [&](char const* name)
                { Require(parametrized->SetConstantParameter(name, 0.25), "a named constant parameter binds"); });
    ForEachName(parametrized->GetFunctionParameterNames(), [&](char const* name)
                { Require(parametrized->SetFunctionParameter(name, s_Scaling.get()), "a named function binds"); });
    ForEachName(
        parametrized->GetBinaryFunctionParameterNames(), [&](char const* name)
        { Require(parametrized->SetBinaryFunctionParameter(name, s_Sum.get()), "a named binary function binds"); });
    // The pointer type returned for Kind picks the Evaluate overload.
    Evaluate(parametrized->GetFunction());
}
}

void FuzzFormula(std::uint8_t const* data, std::size_t size)
{
    std::string const text = AsText(data, size);
    {
        // The tree is asked for only once the text has parsed as a formula.
        Vela::SkinEngine::CFormulaParse const parse(text.c_str());
        if (parse.IsFormula())
            parse.GetTree();
    }
    // The temporary owner returned by each build lives to the end of its statement, so the raw
    // pointer stays valid during Evaluate.
    Evaluate(Vela::SkinEngine::BuildConstantFromFormula(text.c_str()).get());
    Evaluate(Vela::SkinEngine::BuildFunctionFromFormula(text.c_str(), "x").get());
    Evaluate(Vela::SkinEngine::CBinaryFunctionFormulaBuilder("x", "y").BuildFromText(text.c_str()).get());
    BindAndEvaluate(Vela::SkinEngine::BuildParametrizedConstantFromFormula(text.c_str()));
    BindAndEvaluate(Vela::SkinEngine::BuildParametrizedFunctionFromFormula(text.c_str(), "x"));
    BindAndEvaluate(Vela::SkinEngine::BuildParametrizedBinaryFunctionFromFormula(text.c_str(), "x", "y"));
}
}
