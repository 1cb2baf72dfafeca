#pragma once

#include "Vela/SkinEngine/CBinaryFunctionFormulaBuilder.h"
#include "Vela/SkinEngine/CConstantFormulaBuilder.h"
#include "Vela/SkinEngine/CFunctionFormulaBuilder.h"
#include "Vela/SkinEngine/TParametrizedFunction.h"

namespace Vela::SkinEngine
{
// The plain builder of each kind, which the parametrized builder of that kind extends.
template <class Kind>
struct TPlainFormulaBuilder;

template <>
struct TPlainFormulaBuilder<Math::IConstant>
{
    using Type = CConstantFormulaBuilder;
};

template <>
struct TPlainFormulaBuilder<Math::IFunction>
{
    using Type = CFunctionFormulaBuilder;
};

template <>
struct TPlainFormulaBuilder<Math::IBinaryFunction>
{
    using Type = CBinaryFunctionFormulaBuilder;
};

// The plain builder of one kind, where a name that it cannot resolve becomes a named
// parameter of the parametrized function under construction instead of a failure. Library
// calls keep their meaning; a library name used otherwise is a parameter too.
// Thread: one thread at a time.
//
// Kind: Math::IConstant, Math::IFunction or Math::IBinaryFunction;
//       TParametrizedFunctionFormulaBuilder.cpp instantiates the three.
template <class Kind>
class TParametrizedFunctionFormulaBuilder : public TPlainFormulaBuilder<Kind>::Type
{
public:
    // names: the plain builder's variable names, none for constants.
    template <class... Names>
    explicit TParametrizedFunctionFormulaBuilder(Names... names)
        : TPlainFormulaBuilder<Kind>::Type(names...)
    {
    }

    // A new parametrized function built from text, or null when text is null or the walk
    // fails; the half-built function is deleted then.
    std::unique_ptr<Math::TIParametrizedFunction<Kind>> BuildParametrizedFromText(char const* text);

protected:
    // The plain meaning first, then a new constant parameter.
    std::unique_ptr<Kind> ResolveName(CFormulaNode const& node) override;
    // A library call, else a new function parameter applied to the argument.
    std::unique_ptr<Kind> CallFunction1(CFormulaNode const& node) override;
    // "min" or "max", else a new binary-function parameter combining the two arguments.
    std::unique_ptr<Kind> CallFunction2(CFormulaNode const& node) override;

private:
    // Receives the parameters during BuildParametrizedFromText, null otherwise; not owned.
    TParametrizedFunction<Kind>* m_Target = nullptr;
};

extern template class TParametrizedFunctionFormulaBuilder<Math::IConstant>;
extern template class TParametrizedFunctionFormulaBuilder<Math::IFunction>;
extern template class TParametrizedFunctionFormulaBuilder<Math::IBinaryFunction>;

// Builds parametrized functions of one variable; the variable's name is the builder's.
// Thread: one thread at a time.
class CParametrizedFunctionFormulaBuilder final : public TParametrizedFunctionFormulaBuilder<Math::IFunction>
{
public:
    // A null name means no variable.
    explicit CParametrizedFunctionFormulaBuilder(char const* variableName);
};

// Builds parametrized functions of two variables; the variables' names are the builder's.
// Thread: one thread at a time.
class CParametrizedBinaryFunctionFormulaBuilder final
    : public TParametrizedFunctionFormulaBuilder<Math::IBinaryFunction>
{
public:
    // A null name means no such variable.
    CParametrizedBinaryFunctionFormulaBuilder(char const* firstVariableName, char const* secondVariableName);
};

// The parametrized constant, function of variableName, or function of the two names that
// text describes, or null; the caller owns the result. Keep no state between calls.
// Thread: any, as BuildConstantFromFormula.
std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> BuildParametrizedConstantFromFormula(char const* text);
std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> BuildParametrizedFunctionFromFormula(
    char const* text, char const* variableName);
std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> BuildParametrizedBinaryFunctionFromFormula(
    char const* text, char const* firstVariableName, char const* secondVariableName);
}
